#pragma once
// The arithmetic of the period report, with no window: which receipts were issued in the
// chosen period, how many, and what they cost and earned.
#include <QLocale>
#include <QString>
#include <QStringList>

class ReceiptTable;

enum class ReportMode { Day, Month, Year };

// The first year the year box offers; the list never stops before LastListedYear, and
// reaches further when the shop's calendar does, so the report never opens on an empty year.
inline constexpr int FirstReportYear = 2008;
inline constexpr int LastListedYear = 2020;
QStringList reportYears(int currentYear);

// What the issue dates are compared with, made from the texts of the day, month and year
// boxes exactly as they show them ("--" meaning no day or no month chosen).
struct ReportFilter {
    ReportMode mode = ReportMode::Year;
    QString text;
};
ReportFilter reportFilter(const QString& day, const QString& month, const QString& year);

// Whether an issue date text falls in the filter's period. A receipt not yet issued has an
// empty issue date and falls in no period, whatever the boxes hold.
bool issuedIn(const QString& issued, const ReportFilter& filter);

struct PeriodTotals {
    qint32 count = 0;
    double costSum = 0;
    double chargedSum = 0;
    double total() const { return chargedSum - costSum; }
    // Earnings per phone; 0 when nothing matched.
    double average() const { return count == 0 ? 0 : total() / count; }
};

// Scans grid rows 1..recordCount. A matching row adds its non-empty cost and charged cells,
// converted by parseInteger, and 1 to the count. Throws ProgramError at the first money cell
// of a matching row that is not a whole number.
PeriodTotals periodTotals(const ReceiptTable& table, qint32 recordCount,
                          const ReportFilter& filter);

// The five texts of the result rows.
struct ReportTexts {
    QString count, cost, charged, average, total;
};
ReportTexts reportTexts(const PeriodTotals& totals, const QString& currency,
                        const QLocale& locale = QLocale::system());
