/*
 * Checks the report's figures on a register held in memory, with no window. A case turns the day,
 * month and year texts into a filter with reportFilter(), lets periodTotals() run over the rows up
 * to a given count, and has reportTexts() turn the sums into the shown strings for a currency and
 * a locale. Several tests share SmallRegister, which fill() copies into a fresh table, so a
 * receipt changed there shifts expected figures in more than one place. Money cells that cannot be
 * read end the run with a ProgramError, and the list of years is checked on its own.
 */
#include "platform/program_error.h"
#include "register/receipt_table.h"
#include "reports/period_report.h"

#include <QtTest>

namespace {
// The braced lists below rely on this order of fields: issue date, then cost, then charged.
struct Receipt {
    QString issued, cost, charged;
};

// Issue dates across two days of one month, two months of one year and two years, with a
// loss-making repair, a receipt issued with no money entered, and one still in repair.
const QList<Receipt> SmallRegister = {
    {"07.03.2012", "1000", "2500"}, {"07.03.2012", "0", "300"},   {"09.03.2012", "500", "400"},
    {"15.04.2012", "", ""},         {"07.03.2013", "300", "900"}, {"", "100", ""},
    {"31.12.2013", "", "50"},
};

// Receipt i goes to row i + 1, so the tests that spoil a cell count from 1: row 2 is the second
// receipt of 07.03.2012, row 5 the one of 07.03.2013, row 6 the one with no issue date.
void fill(ReceiptTable& table, const QList<Receipt>& receipts) {
    for (int i = 0; i < receipts.size(); ++i) {
        const int row = i + 1;
        table.setCell(ColReceiptNo, row, QString::number(row));
        table.setCell(ColIssued, row, receipts[i].issued);
        table.setCell(ColCost, row, receipts[i].cost);
        table.setCell(ColCharged, row, receipts[i].charged);
    }
}

// A fixed locale, so the decimal comma expected below does not depend on the machine's settings.
const QLocale Russian(QLocale::Russian, QLocale::Russia);
} // namespace

class PeriodReportTest : public QObject {
    Q_OBJECT
private slots:
    void modes_data();
    void modes();
    void onlyRowsUpToRecordCountAreRead();
    void badMoneyCellStopsTheRun_data();
    void badMoneyCellStopsTheRun();
    void badCellsOutsideThePeriodDoNoHarm();
    void moneyCellsUseTheIntegerConversion();
    void averageOfAThird();
    void emptyTable();
    void yearList_data();
    void yearList();
};

void PeriodReportTest::modes_data() {
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("year");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("filterText");
    QTest::addColumn<QStringList>("texts"); // count, cost, charged, average, total

    // The modes travel as int because the column is declared as int; modes() casts the filter's
    // mode the same way before comparing.
    const auto day = int(ReportMode::Day), month = int(ReportMode::Month),
               year = int(ReportMode::Year);
    // Two receipts: cost 1000 + 0, charged 2500 + 300. The total is 2800 - 1000 = 1800 and the
    // average 1800 / 2 = 900.
    QTest::newRow("day") << "07"
                         << "03"
                         << "2012" << day << "07.03.2012"
                         << QStringList{"2 шт.", "1000 руб.", "2800 руб.", "900 руб.", "1800 руб."};
    // One receipt charged at 400 against a cost of 500: a loss is shown with its minus sign and
    // not cut to zero.
    QTest::newRow("day with a loss")
        << "09"
        << "03"
        << "2012" << day << "09.03.2012"
        << QStringList{"1 шт.", "500 руб.", "400 руб.", "-100 руб.", "-100 руб."};
    // 1700 / 3 is shown with 15 significant digits, the last one rounded up: three before the
    // comma and twelve after it.
    QTest::newRow("month, fractional average")
        << "--"
        << "03"
        << "2012" << month << "03.2012"
        << QStringList{"3 шт.", "1500 руб.", "3200 руб.", "566,666666666667 руб.", "1700 руб."};
    QTest::newRow("month of the other year")
        << "--"
        << "03"
        << "2013" << month << "03.2013"
        << QStringList{"1 шт.", "300 руб.", "900 руб.", "600 руб.", "600 руб."};
    // The receipt issued with no money adds nothing to the sums but divides the average.
    QTest::newRow("year, empty money cells counted")
        << "--"
        << "--"
        << "2012" << year << "2012"
        << QStringList{"4 шт.", "1500 руб.", "3200 руб.", "425 руб.", "1700 руб."};
    // A day means nothing without a month, so month "--" gives the whole year. The receipts of
    // 07.03 and 31.12.2013 add up to cost 300 and charged 950; 650 / 2 is 325.
    QTest::newRow("day chosen with month --: year")
        << "07"
        << "--"
        << "2013" << year << "2013"
        << QStringList{"2 шт.", "300 руб.", "950 руб.", "325 руб.", "650 руб."};

    // With no receipt found the average is 0 as well, so the count of zero must never be divided
    // by.
    const QStringList nothing = {"0 шт.", "0 руб.", "0 руб.", "0 руб.", "0 руб."};
    QTest::newRow("typed month 5") << "--"
                                   << "5"
                                   << "2012" << month << "5.2012" << nothing;
    // Two receipts were issued on 07.03.2012, yet "07.3.2012" finds neither: the texts are
    // compared as they stand, not as dates.
    QTest::newRow("typed month 3 on a day") << "07"
                                            << "3"
                                            << "2012" << day << "07.3.2012" << nothing;
    QTest::newRow("year with no issues") << "--"
                                         << "--"
                                         << "2011" << year << "2011" << nothing;
    QTest::newRow("day with no issues") << "08"
                                        << "03"
                                        << "2012" << day << "08.03.2012" << nothing;
    // The receipt still in repair has no issue date and is never counted as issued.
    QTest::newRow("empty year: nothing, not the phones in repair") << "--"
                                                                   << "--"
                                                                   << "" << year << "" << nothing;
    // The filter's text becomes "03.", which matches no issue date, although the register holds
    // March receipts of two years.
    QTest::newRow("month with empty year") << "--"
                                           << "03"
                                           << "" << month << "03." << nothing;
}

// Follows one choice through all three steps, so a failure tells whether the filter, or the sums
// and their texts, went wrong.
void PeriodReportTest::modes() {
    QFETCH(QString, day);
    QFETCH(QString, month);
    QFETCH(QString, year);
    QFETCH(int, mode);
    QFETCH(QString, filterText);
    QFETCH(QStringList, texts);

    const ReportFilter filter = reportFilter(day, month, year);
    QCOMPARE(int(filter.mode), mode);
    QCOMPARE(filter.text, filterText);

    ReceiptTable table;
    fill(table, SmallRegister);
    const PeriodTotals totals = periodTotals(table, SmallRegister.size(), filter);
    const ReportTexts shown = reportTexts(totals, QStringLiteral("руб."), Russian);
    QCOMPARE((QStringList{shown.count, shown.cost, shown.charged, shown.average, shown.total}),
             texts);
}

void PeriodReportTest::onlyRowsUpToRecordCountAreRead() {
    ReceiptTable table;
    fill(table, SmallRegister);
    // Rows past RecordCount are leftovers of deleted receipts; they are not receipts.
    const PeriodTotals totals = periodTotals(table, 2, reportFilter("--", "--", "2012"));
    // Rows 3 and 4 were issued in 2012 too; reading past the limit of 2 would give a count of 4.
    QCOMPARE(totals.count, 2);
    QCOMPARE(totals.costSum, 1000.0);
    QCOMPARE(totals.chargedSum, 2800.0);
}

void PeriodReportTest::badMoneyCellStopsTheRun_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::newRow("decimal fraction in cost") << int(ColCost) << "1500,50";
    QTest::newRow("space in charged") << int(ColCharged) << "1 500";
    QTest::newRow("words in charged") << int(ColCharged) << "сто";
    // One more than the largest 32-bit signed integer, 2147483647.
    QTest::newRow("past the 32-bit range") << int(ColCost) << "2147483648";
}

void PeriodReportTest::badMoneyCellStopsTheRun() {
    QFETCH(int, column);
    QFETCH(QString, text);
    ReceiptTable table;
    fill(table, SmallRegister);
    // Row 2 was issued on 07.03.2012, so the March filter below is bound to reach the spoilt cell,
    // in whichever column it is.
    table.setCell(column, 2, text);
    try {
        periodTotals(table, SmallRegister.size(), reportFilter("--", "03", "2012"));
        QFAIL("the run went on past a bad money cell");
    } catch (const ProgramError& e) {
        // The message quotes the cell exactly as entered, which lets the user find it in the
        // register.
        QCOMPARE(e.text(), QStringLiteral("'%1' is not a valid integer value").arg(text));
    }
}

void PeriodReportTest::badCellsOutsideThePeriodDoNoHarm() {
    ReceiptTable table;
    fill(table, SmallRegister);
    table.setCell(ColCost, 5, QStringLiteral("1500,50"));  // issued in 2013
    table.setCell(ColCharged, 6, QStringLiteral("много")); // still in repair
    // Row 1 is inside the period, so this passes only because the run leaves the estimate column
    // unread.
    table.setCell(ColEstimate, 1, QStringLiteral("около 1000"));
    const PeriodTotals totals =
        periodTotals(table, SmallRegister.size(), reportFilter("--", "--", "2012"));
    QCOMPARE(totals.count, 4);
    QCOMPARE(totals.total(), 1700.0);
}

void PeriodReportTest::moneyCellsUseTheIntegerConversion() {
    ReceiptTable table;
    // Leading spaces, a sign and hexadecimal with "$" or "0x" are all accepted. Cost is 250 - 50 =
    // 200; charged is 1000 + 16 = 1016.
    fill(table, {{"01.06.2020", "  +250", "$3E8"}, {"02.06.2020", "-50", "0x10"}});
    const PeriodTotals totals = periodTotals(table, 2, reportFilter("--", "06", "2020"));
    QCOMPARE(totals.costSum, 200.0);
    QCOMPARE(totals.chargedSum, 1016.0);
}

void PeriodReportTest::averageOfAThird() {
    ReceiptTable table;
    // The whole profit of 1000 comes from the first receipt; the two empty ones only raise the
    // divisor.
    fill(table, {{"01.06.2020", "1000", "2000"}, {"02.06.2020", "", ""}, {"03.06.2020", "", ""}});
    const ReportFilter june = reportFilter("--", "06", "2020");
    const ReportTexts three = reportTexts(periodTotals(table, 3, june), "р.", Russian);
    QCOMPARE(three.average, QStringLiteral("333,333333333333 р."));
    QCOMPARE(three.total, QStringLiteral("1000 р."));
    // Over two rows 1000 / 2 comes out even and is shown as "500", with no trailing zeros.
    const ReportTexts two = reportTexts(periodTotals(table, 2, june), "р.", Russian);
    QCOMPARE(two.average, QStringLiteral("500 р."));
    // The same sums under the C locale: only the decimal sign changes.
    const ReportTexts dotted = reportTexts(periodTotals(table, 3, june), "р.", QLocale::c());
    QCOMPARE(dotted.average, QStringLiteral("333.333333333333 р."));
}

void PeriodReportTest::emptyTable() {
    ReceiptTable table;
    // Zero rows and an empty year at once: neither may raise an error or divide by zero.
    const PeriodTotals totals = periodTotals(table, 0, reportFilter("--", "--", ""));
    QCOMPARE(totals.count, 0);
    const ReportTexts texts = reportTexts(totals, QStringLiteral("$"), Russian);
    QCOMPARE(texts.count, QStringLiteral("0 шт."));
    QCOMPARE(texts.average, QStringLiteral("0 $"));
}

void PeriodReportTest::yearList_data() {
    QTest::addColumn<int>("currentYear");
    QTest::addColumn<QString>("last");
    // A year of 0 must not shorten the list: it runs to 2020 at the least and grows only when the
    // current year is later.
    QTest::newRow("clock not read yet") << 0 << "2020";
    QTest::newRow("inside the old list") << 2015 << "2020";
    QTest::newRow("last year of the old list") << 2020 << "2020";
    QTest::newRow("later year") << 2026 << "2026";
    QTest::newRow("far later year") << 2031 << "2031";
}

void PeriodReportTest::yearList() {
    QFETCH(int, currentYear);
    QFETCH(QString, last);
    const QStringList years = reportYears(currentYear);
    QCOMPARE(years.first(), QStringLiteral("2008"));
    QCOMPARE(years.last(), last);
    // Both ends are included: 2008 to 2020 makes 13 entries.
    QCOMPARE(years.size(), last.toInt() - 2008 + 1);
    // With the ends and the size right, this still catches a gap, a repeat or a wrong order inside
    // the list.
    for (int i = 0; i < years.size(); ++i)
        QCOMPARE(years[i].toInt(), 2008 + i);
}

// Nothing here needs an application object, so none is created.
QTEST_APPLESS_MAIN(PeriodReportTest)
#include "tst_period_report.moc"
