/*
 * Picks unit words from the table of warrantyUnitForms, forwards from a count to its word and
 * backwards from a word to its unit.
 */
#include "intake/warranty_wording.h"

#include "platform/integer_text.h"
#include "register/warranty_period.h"

// NoWarrantyItem is 3, so the table has to supply exactly three units before the last item is
// added.
QStringList warrantyUnits() {
    QStringList units;
    for (const WarrantyUnitForms& unit : warrantyUnitForms())
        units << unit.name;
    return units << QStringLiteral("<без гарантии>");
}

QString WarrantyWord(qint32 count, const QString& unitText) {
    for (const WarrantyUnitForms& unit : warrantyUnitForms())
        if (unit.name == unitText)
            return unit.forms[static_cast<size_t>(russianPluralForm(count))];
    return {};
}

// The count is parsed only to choose the word: "3" with "месяцев" gives "3 месяца".
QString WarrantyPeriodText(const QString& countText, const QString& unitText) {
    const qint32 count = parseInteger(countText);
    return countText + QLatin1Char(' ') + WarrantyWord(count, unitText);
}

QString warrantyUnitOfWord(const QString& word) {
    for (const WarrantyUnitForms& unit : warrantyUnitForms())
        for (const QString& form : unit.forms)
            if (form == word)
                return unit.name;
    return {};
}
