/*
 * Selects receipts by comparing pieces of the issue date text, without parsing dates, and sums
 * their money cells. reportFilter turns the box texts into a mode and a text, issuedIn tests one
 * date against them, periodTotals applies that test to each row, and reportTexts formats the sums
 * for display.
 */
#include "reports/period_report.h"

#include "platform/integer_text.h"
#include "platform/number_text.h"
#include "register/receipt_columns.h"
#include "register/receipt_table.h"

#include <algorithm>

namespace {
const QString NoChoice = QStringLiteral("--");
} // namespace

QStringList reportYears(int currentYear) {
    QStringList years;
    // A current year before LastListedYear still lists up to it; a later one extends the list to
    // itself.
    for (int year = FirstReportYear; year <= std::max(currentYear, LastListedYear); ++year)
        years << QString::number(year);
    return years;
}

ReportFilter reportFilter(const QString& day, const QString& month, const QString& year) {
    const QChar dot = QLatin1Char('.');
    // The month is tested first, so a day chosen without a month is ignored and the whole year is
    // taken.
    if (month == NoChoice)
        return {ReportMode::Year, year};
    if (day == NoChoice)
        return {ReportMode::Month, month + dot + year};
    return {ReportMode::Day, day + dot + month + dot + year};
}

bool issuedIn(const QString& issued, const ReportFilter& filter) {
    if (issued.isEmpty())
        return false;
    // Dates are dd.mm.yyyy: the month and year start at the 4th character, the year alone
    // at the 7th; a shorter text simply yields a shorter (or empty) part.
    const QStringView date(issued);
    // For 15.03.2012 the parts compared are the whole text, "03.2012" and "2012". The filter text
    // must therefore keep the leading zeros the dates have.
    switch (filter.mode) {
    case ReportMode::Day:
        return date == filter.text;
    case ReportMode::Month:
        return date.mid(3, 7) == filter.text;
    case ReportMode::Year:
        return date.mid(6, 4) == filter.text;
    }
    return false;
}

PeriodTotals periodTotals(const ReceiptTable& table, qint32 recordCount,
                          const ReportFilter& filter) {
    PeriodTotals totals;
    for (qint32 row = 1; row <= recordCount; ++row) {
        if (!issuedIn(table.cell(ColIssued, row), filter))
            continue;
        // An empty money cell adds nothing, but its receipt still counts and so weighs on the
        // average.
        const QString cost = table.cell(ColCost, row);
        if (!cost.isEmpty())
            totals.costSum += parseInteger(cost);
        const QString charged = table.cell(ColCharged, row);
        if (!charged.isEmpty())
            totals.chargedSum += parseInteger(charged);
        ++totals.count;
    }
    return totals;
}

ReportTexts reportTexts(const PeriodTotals& totals, const QString& currency,
                        const QLocale& locale) {
    const QString unit = QLatin1Char(' ') + currency;
    ReportTexts texts;
    texts.count = QString::number(totals.count) + QStringLiteral(" шт.");
    texts.cost = numberText(totals.costSum, locale) + unit;
    texts.charged = numberText(totals.chargedSum, locale) + unit;
    texts.average = totals.count == 0 ? QStringLiteral("0") + unit
                                      : numberText(totals.average(), locale) + unit;
    texts.total = numberText(totals.total(), locale) + unit;
    return texts;
}
