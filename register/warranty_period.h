#pragma once
// The warranty period as ColWarranty holds it, and the day the warranty ends. The status bar,
// the grid's mark and the warranty card all ask here, so they never disagree on a date.
//
// The end date is counted the way the civil code counts a period: it runs from the day after
// the issue date and ends on the matching day, the issue date plus N days, N months or N
// years; where that day does not exist in its month (31.01 plus one month, 29.02 plus one
// year), on the last day of that month. The phone is under warranty through its end date.
#include <QDate>
#include <QString>
#include <array>
#include <optional>

enum class WarrantyUnit { Days, Months, Years };

// A unit's name in the edit and issue dialog's list ("дней", "месяцев", "лет") and its three
// grammatical forms: after 1, after 2 to 4, after the rest ("день", "дня", "дней").
struct WarrantyUnitForms {
    WarrantyUnit unit;
    QString name;
    std::array<QString, 3> forms;
};
const std::array<WarrantyUnitForms, 3>& warrantyUnitForms();

// Which of three forms the Russian plural takes after a count: 0 after 1, 21, 101 ...; 1 after
// 2 to 4, 22 to 24 ...; 2 after the rest, 11 to 14 included. A negative count takes the form
// of its absolute value.
int russianPluralForm(qint64 count);

struct WarrantyPeriod {
    qint32 count = 0;
    WarrantyUnit unit = WarrantyUnit::Days;
};

// The period a ColWarranty text names: a count, a blank and any form of a unit's word, as the
// edit and issue dialog writes it (blanks around it, or doubled, are let pass: the register
// is also written by hand). The count is converted as the dialog converts it. No unit word,
// an empty text, or a count that is not a number above 0 is no period.
std::optional<WarrantyPeriod> warrantyPeriodOfText(const QString& text);

// The last day of the warranty of a phone issued on the date text `issued` with the period
// text `period`; none when either names nothing, or when the day would fall after 31.12.9999
// (no four-digit year can print it).
std::optional<QDate> warrantyEndDate(const QString& issued, const QString& period);

// What the status bar says of a receipt on `today`: "На гарантии до 31.03.2027, осталось 5
// дней" (or "остался 1 день", "осталось 2 дня"), "На гарантии до 31.03.2027, последний день"
// on the end date, "Гарантия истекла 31.03.2027" after it, and the empty text when the receipt
// has no end date.
QString warrantyStatusText(const QString& issued, const QString& period, const QDate& today);

// Whether the phone is still under warranty on `today`, its end date included.
bool underWarranty(const QString& issued, const QString& period, const QDate& today);
