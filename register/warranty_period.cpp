/*
 * Turns a receipt's two texts, issue date and warranty period, into an end date, and that date
 * into a status text or a yes or no. warrantyEndDate is the hub: it parses both texts, then adds
 * days or months, with a year going in as twelve months, and gives nullopt when a step fails.
 * warrantyStatusText and underWarranty both go through it, so texts that name no end date give an
 * empty text in the one and false in the other.
 */
#include "register/warranty_period.h"

#include "platform/clock.h"
#include "platform/integer_text.h"

#include <QStringList>
#include <algorithm>

namespace {
// The last year a date text of four digits holds.
constexpr int LastPrintableYear = 9999;

// An invalid date becomes nullopt here as well, so callers hold either a date in years 1 to 9999
// or nothing.
std::optional<QDate> printable(const QDate& date) {
    if (!date.isValid() || date.year() < 1 || date.year() > LastPrintableYear)
        return std::nullopt;
    return date;
}

// The matching day `months` months on; the month's last day where the month is shorter.
std::optional<QDate> addMonthsClamped(const QDate& from, qint64 months) {
    // Months are counted from year 0 with January as 0, so the year carries by itself: 31.01.2012
    // plus 1 gives 24145, which splits into year 2012 and remainder 1, February; the day is then
    // cut from 31 to 29.
    const qint64 monthIndex = qint64(from.year()) * 12 + (from.month() - 1) + months;
    const qint64 year = monthIndex / 12;
    // Tested while the year is still 64-bit: a count near the qint32 limit, taken as years, would
    // not fit the int casts below.
    if (year > LastPrintableYear)
        return std::nullopt;
    const int month = int(monthIndex % 12) + 1;
    const QDate first(int(year), month, 1);
    return printable(QDate(int(year), month, std::min(from.day(), first.daysInMonth())));
}
} // namespace

const std::array<WarrantyUnitForms, 3>& warrantyUnitForms() {
    // The order of the three forms is the order of the indexes russianPluralForm returns.
    static const std::array<WarrantyUnitForms, 3> all = {{
        {WarrantyUnit::Days,
         QStringLiteral("дней"),
         {QStringLiteral("день"), QStringLiteral("дня"), QStringLiteral("дней")}},
        {WarrantyUnit::Months,
         QStringLiteral("месяцев"),
         {QStringLiteral("месяц"), QStringLiteral("месяца"), QStringLiteral("месяцев")}},
        {WarrantyUnit::Years,
         QStringLiteral("лет"),
         {QStringLiteral("год"), QStringLiteral("года"), QStringLiteral("лет")}},
    }};
    return all;
}

int russianPluralForm(qint64 count) {
    // Unsigned, so that the lowest qint64 has an absolute value too.
    const quint64 n = count < 0 ? quint64(0) - quint64(count) : quint64(count);
    const quint64 lastDigit = n % 10;
    const quint64 lastTwo = n % 100;
    // 21 ends in 1 and takes form 0; 111 ends in 11 and falls through to form 2.
    if (lastDigit == 1 && lastTwo != 11)
        return 0;
    if (lastDigit >= 2 && lastDigit <= 4 && (lastTwo < 12 || lastTwo > 14))
        return 1;
    return 2;
}

std::optional<WarrantyPeriod> warrantyPeriodOfText(const QString& text) {
    // An empty text still splits into one empty part, so the size test rejects it too.
    const QStringList parts = text.simplified().split(QLatin1Char(' '));
    if (parts.size() != 2)
        return std::nullopt;
    const std::optional<qint32> count = tryParseInteger(parts[0]);
    if (!count || *count <= 0)
        return std::nullopt;
    // The word must match a form exactly, letter case included, but need not agree with the count:
    // "5 день" is read as 5 days.
    for (const WarrantyUnitForms& unit : warrantyUnitForms())
        for (const QString& form : unit.forms)
            if (form == parts[1])
                return WarrantyPeriod{*count, unit.unit};
    return std::nullopt;
}

std::optional<QDate> warrantyEndDate(const QString& issued, const QString& period) {
    const std::optional<QDate> from = dateOfText(issued);
    const std::optional<WarrantyPeriod> length = warrantyPeriodOfText(period);
    if (!from || !length)
        return std::nullopt;
    switch (length->unit) {
    case WarrantyUnit::Days:
        return printable(from->addDays(length->count));
    case WarrantyUnit::Months:
        return addMonthsClamped(*from, length->count);
    case WarrantyUnit::Years:
        // Widened before the multiplication, since twelve times a large qint32 count overflows 32
        // bits.
        return addMonthsClamped(*from, qint64(length->count) * 12);
    }
    return std::nullopt;
}

QString warrantyStatusText(const QString& issued, const QString& period, const QDate& today) {
    const std::optional<QDate> end = warrantyEndDate(issued, period);
    if (!end || !today.isValid())
        return {};
    // Negative once the end date has passed, 0 on the end date itself.
    const qint64 left = today.daysTo(*end);
    if (left < 0)
        return QStringLiteral("Гарантия истекла ") + dateText(*end);
    const QString until = QStringLiteral("На гарантии до ") + dateText(*end);
    if (left == 0)
        return until + QStringLiteral(", последний день");
    static const std::array<QString, 3> leftWords = {QStringLiteral(", остался %1 день"),
                                                     QStringLiteral(", осталось %1 дня"),
                                                     QStringLiteral(", осталось %1 дней")};
    return until + leftWords[size_t(russianPluralForm(left))].arg(left);
}

bool underWarranty(const QString& issued, const QString& period, const QDate& today) {
    const std::optional<QDate> end = warrantyEndDate(issued, period);
    return end && today <= *end;
}
