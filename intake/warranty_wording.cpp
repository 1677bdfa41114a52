#include "intake/warranty_wording.h"

#include "platform/integer_text.h"

#include <array>

namespace {
// The three grammatical forms of a unit: after 1, after 2 to 4, after the rest.
struct UnitForms {
    QString unit;
    std::array<QString, 3> forms;
};

const std::array<UnitForms, 3>& unitForms() {
    static const std::array<UnitForms, 3> all = {{
        {QStringLiteral("дней"),
         {QStringLiteral("день"), QStringLiteral("дня"), QStringLiteral("дней")}},
        {QStringLiteral("месяцев"),
         {QStringLiteral("месяц"), QStringLiteral("месяца"), QStringLiteral("месяцев")}},
        {QStringLiteral("лет"),
         {QStringLiteral("год"), QStringLiteral("года"), QStringLiteral("лет")}},
    }};
    return all;
}

// Which of the three forms the count calls for. 11 to 14 end like 5 ("11 дней", "12 лет"),
// whatever their last digit.
int pluralForm(qint32 count) {
    const qint64 n = count < 0 ? -qint64(count) : qint64(count);
    const qint64 lastDigit = n % 10;
    const qint64 lastTwo = n % 100;
    if (lastDigit == 1 && lastTwo != 11)
        return 0;
    if (lastDigit >= 2 && lastDigit <= 4 && (lastTwo < 12 || lastTwo > 14))
        return 1;
    return 2;
}
} // namespace

QStringList warrantyUnits() {
    return {QStringLiteral("дней"), QStringLiteral("месяцев"), QStringLiteral("лет"),
            QStringLiteral("<без гарантии>")};
}

QString WarrantyWord(qint32 count, const QString& unitText) {
    for (const UnitForms& unit : unitForms())
        if (unit.unit == unitText)
            return unit.forms[static_cast<size_t>(pluralForm(count))];
    return {};
}

QString WarrantyPeriodText(const QString& countText, const QString& unitText) {
    const qint32 count = parseInteger(countText);
    return countText + QLatin1Char(' ') + WarrantyWord(count, unitText);
}

QString warrantyUnitOfWord(const QString& word) {
    for (const UnitForms& unit : unitForms())
        for (const QString& form : unit.forms)
            if (form == word)
                return unit.unit;
    return {};
}
