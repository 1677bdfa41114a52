// The report's chart: its bars count and sum as the figures do, month by month or day by day,
// and the window shows it below the figures after "Показать".
#include "platform/program_error.h"
#include "register/main_window.h"
#include "register/receipt_columns.h"
#include "reports/period_chart.h"
#include "reports/period_report.h"
#include "reports/report_chart.h"
#include "reports/report_window.h"
#include "tests/support/fake_clock.h"
#include "tests/support/recording_dialogs.h"
#include "tests/support/work_dir.h"

#include <QComboBox>
#include <QPushButton>
#include <QtTest>
#include <numeric>

namespace {
// Rows are numbered from 1 and count is the last one filled. periodChart() and periodTotals() take
// table and count together, so a row past count would not belong to the register.
struct Register {
    ReceiptTable table;
    qint32 count = 0;
    // Takes charged before cost, so a receipt without a cost can leave the last argument out. The
    // count goes up first: the first receipt gets row 1 and number "1".
    void add(const QString& issued, const QString& charged, const QString& cost = {}) {
        ++count;
        table.setCell(ColReceiptNo, count, QString::number(count));
        table.setCell(ColIssued, count, issued);
        table.setCell(ColCharged, count, charged);
        table.setCell(ColCost, count, cost);
    }
};

// Five of the seven receipts were issued in 2012: two in January, one in February and two in
// December. The one with no money still counts as issued but adds nothing to the sums. The
// expected bars below rest on these rows.
void fillSampleYear(Register& r) {
    r.add("05.01.2012", "1000", "300");
    r.add("31.01.2012", "", "");
    r.add("29.02.2012", "2500", "1000");
    r.add("01.12.2012", "700");
    r.add("15.06.2011", "9999"); // another year
    r.add("", "5000");           // not issued
    r.add("12.12.2012", "-200"); // a refund
}

// The type of the start value is the type of the running total: qint64(0) adds up in 64 bits and
// matches the qint64 that the caller compares with.
qint64 sum(const QList<qint32>& values) {
    return std::accumulate(values.cbegin(), values.cend(), qint64(0));
}
// Starts from 0.0 and not 0, since an int start value would cut the fraction off after each
// addition.
double sum(const QList<double>& values) {
    return std::accumulate(values.cbegin(), values.cend(), 0.0);
}
} // namespace

// QtTest runs the private slots as tests in the order they are declared. A slot ending in _data is
// not a test: it fills the table of rows for the slot whose name it extends.
class PeriodChartTest : public QObject {
    Q_OBJECT
private slots:
    void yearGivesTwelveMonths();
    void monthGivesItsDays_data();
    void monthGivesItsDays();
    void dayIsShownWithinItsMonth();
    void barsAddUpToTheFigures_data();
    void barsAddUpToTheFigures();
    void badChargedCellIsTold();
    void windowShowsTheChartAfterShow();
    void paintsAtTheWindowsSize();
};

void PeriodChartTest::yearGivesTwelveMonths() {
    Register r;
    fillSampleYear(r);
    const ChartBars chart = periodChart(r.table, r.count, reportFilter("--", "--", "2012"));
    QCOMPARE(chart.title, QStringLiteral("Выдано за 2012 год"));
    QCOMPARE(chart.labels.size(), 12);
    QCOMPARE(chart.labels.first(), QStringLiteral("янв"));
    QCOMPARE(chart.labels.last(), QStringLiteral("дек"));
    // The inner parentheses are needed: without them the preprocessor would split the braced list
    // at its commas into extra macro arguments.
    QCOMPARE(chart.counts, (QList<qint32>{2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2}));
    // December holds 700 and the refund of -200, hence 500. A refund lowers the money bar but
    // still raises the count to 2.
    QCOMPARE(chart.charged, (QList<double>{1000, 2500, 0, 0, 0, 0, 0, 0, 0, 0, 0, 500}));
    // -1 stands for no highlighted bar, as no single day was chosen.
    QCOMPARE(chart.highlighted, -1);
}

void PeriodChartTest::monthGivesItsDays_data() {
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("year");
    QTest::addColumn<int>("days");
    QTest::newRow("February of a leap year") << "02"
                                             << "2012" << 29;
    QTest::newRow("February") << "02"
                              << "2013" << 28;
    QTest::newRow("April") << "04"
                           << "2012" << 30;
    // A month typed with one digit still yields the 31 days of May, and the title keeps the text
    // as typed: "5.2012".
    QTest::newRow("typed month 5") << "5"
                                   << "2012" << 31;
    // With no year the bars are still laid out for the month, and the title ends in the bare dot:
    // "03.".
    QTest::newRow("empty year") << "03"
                                << "" << 31;
}

void PeriodChartTest::monthGivesItsDays() {
    QFETCH(QString, month);
    QFETCH(QString, year);
    QFETCH(int, days);
    Register r;
    fillSampleYear(r);
    const ChartBars chart = periodChart(r.table, r.count, reportFilter("--", month, year));
    QCOMPARE(chart.labels.size(), days);
    QCOMPARE(chart.labels.first(), QStringLiteral("1"));
    QCOMPARE(chart.labels.last(), QString::number(days));
    QCOMPARE(chart.title, QStringLiteral("Выдано за %1.%2").arg(month, year));
}

// A chosen day does not narrow the chart: the whole month is drawn and the day is only marked.
void PeriodChartTest::dayIsShownWithinItsMonth() {
    Register r;
    fillSampleYear(r);
    const ChartBars chart = periodChart(r.table, r.count, reportFilter("31", "01", "2012"));
    QCOMPARE(chart.labels.size(), 31);
    // Bars are indexed from 0, so the 31st is bar 30 and the 5th is bar 4.
    QCOMPARE(chart.highlighted, 30);
    QCOMPARE(chart.counts[4], 1);
    QCOMPARE(chart.counts[30], 1);
    QCOMPARE(chart.charged[4], 1000.0);
    // Both January receipts are counted, the one of the 5th as well, though the filter names the
    // 31st.
    QCOMPARE(sum(chart.counts), 2);
}

// The bars and the figures above them never disagree: each bar's period is part of the
// figures' period, and together they cover it.
void PeriodChartTest::barsAddUpToTheFigures_data() {
    QTest::addColumn<QString>("month");
    QTest::newRow("year") << "--";
    QTest::newRow("January") << "01";
    QTest::newRow("February") << "02";
    QTest::newRow("December") << "12";
    QTest::newRow("March, nothing") << "03";
}

void PeriodChartTest::barsAddUpToTheFigures() {
    QFETCH(QString, month);
    Register r;
    fillSampleYear(r);
    const ReportFilter filter = reportFilter("--", month, "2012");
    const ChartBars chart = periodChart(r.table, r.count, filter);
    const PeriodTotals totals = periodTotals(r.table, r.count, filter);
    // QCOMPARE wants both sides of one type, so the count is widened to the qint64 that sum()
    // returns.
    QCOMPARE(sum(chart.counts), qint64(totals.count));
    QCOMPARE(sum(chart.charged), totals.chargedSum);
}

void PeriodChartTest::badChargedCellIsTold() {
    Register r;
    fillSampleYear(r);
    // Becomes row 8, issued in January 2012 and so inside the year asked for below.
    r.add("02.01.2012", "1500,50");
    try {
        periodChart(r.table, r.count, reportFilter("--", "--", "2012"));
        QFAIL("a charged cell that is no whole number went into the chart");
    } catch (const ProgramError& error) {
        QCOMPARE(error.text(), QStringLiteral("'1500,50' is not a valid integer value"));
    }
    // Outside the chart's period it is never read.
    QCOMPARE(periodChart(r.table, r.count, reportFilter("--", "--", "2011")).counts[5], 1);
}

void PeriodChartTest::windowShowsTheChartAfterShow() {
    WorkDir dir;
    RecordingDialogs ui;
    FakeClock clock(QDateTime(QDate(2012, 3, 15), QTime(12, 0)));
    MainWindow main;
    main.tickClock();
    ReportWindow form(main, &main);
    Register r;
    fillSampleYear(r);
    // The form reads the main window's own cells, so the sample is copied over cell by cell: rows
    // from 1, columns from 0.
    for (qint32 row = 1; row <= r.count; ++row)
        for (int column = 0; column < ColumnCount; ++column)
            main.setCell(column, row, r.table.cell(column, row));
    // Without the count the copied rows would lie past the end of the register and the report
    // would find nothing.
    main.RecordCount = r.count;
    bool hiddenBefore = false, shownAfter = false;
    QList<qint32> counts;
    QString texts;
    // Stands in for the user while the form is open. It runs inside openFromMainWindow(), so what
    // it notes down is ready once that call returns.
    ui.onModal = [&](QDialog&) {
        hiddenBefore = form.chart->isHidden();
        form.monthBox->setCurrentText(QStringLiteral("--"));
        form.yearBox->setCurrentText(QStringLiteral("2012"));
        form.showButton->click();
        // isVisible() is true only if the windows around the chart are shown too, so this also
        // proves that the form was open at that moment.
        shownAfter = form.chart->isVisible();
        counts = form.chart->bars().counts;
        texts = form.countValueLabel->text();
        form.cancelButton->click();
        return form.result();
    };
    form.openFromMainWindow();
    QVERIFY(hiddenBefore);
    QVERIFY(shownAfter);
    // The same five receipts as in the bars: 2 + 1 + 2.
    QCOMPARE(texts, QStringLiteral("5 шт."));
    QCOMPARE(counts, (QList<qint32>{2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2}));
    QVERIFY(form.chart->isHidden());
}

// Painted at the size the window gives it, the chart fills its frame with bars and captions:
// it is not blank, and its bars stand where the counts put them.
void PeriodChartTest::paintsAtTheWindowsSize() {
    Register r;
    fillSampleYear(r);
    ReportChart chart;
    chart.resize(648, 300);
    chart.setBars(periodChart(r.table, r.count, reportFilter("--", "--", "2012")),
                  QStringLiteral("руб."));
    // grab() paints the widget without showing it on the screen. The size check below holds at a
    // device pixel ratio of 1, as the pixmap is scaled by that ratio.
    const QImage image = chart.grab().toImage();
    QCOMPARE(image.size(), QSize(648, 300));
    // Count the columns that carry the bars' colour: January and December have bars,
    // the months between have none.
    const QColor barColour(0x3a, 0x6e, 0xa5);
    int barColumns = 0;
    const int y = image.height() - 60; // low in the plot, where every bar reaches
    // Scans one line of pixels from left to right. The match is exact, so a pixel blended with the
    // background at a bar's edge is not counted.
    for (int x = 0; x < image.width(); ++x)
        if (image.pixelColor(x, y) == barColour)
            ++barColumns;
    QVERIFY2(barColumns > 40, qPrintable(QString::number(barColumns)));
    // A chart given no bars must show the same colour in the middle of that line as at a point
    // higher up, so the colour found above came from the bars.
    ReportChart empty;
    empty.resize(648, 300);
    const QImage blank = empty.grab().toImage();
    QCOMPARE(blank.pixelColor(324, y), blank.pixelColor(100, 100));
}

// Widgets and grab() need a QApplication, which this macro creates before the tests run.
QTEST_MAIN(PeriodChartTest)
#include "tst_period_chart.moc"
