// The report's chart at 100 000 receipts: computing its bars once per "Показать", and the
// repaint at the window's size, which must stay under one frame (16 ms at 60 Hz).
#include "bench/bench_support.h"
#include "register/receipt_table.h"
#include "reports/period_chart.h"
#include "reports/report_chart.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QtTest>

namespace {
constexpr int ReceiptCount = 100000;
} // namespace

class ReportChartBench : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { bench::fillIssuedReceipts(m_table, ReceiptCount); }
    void bars_data();
    void bars();
    void repaint_data() { bars_data(); }
    void repaint();

private:
    ReceiptTable m_table;
};

void ReportChartBench::bars_data() {
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("month");
    QTest::newRow("year, twelve bars") << "--"
                                       << "--";
    QTest::newRow("month, a bar a day") << "--"
                                        << "03";
    QTest::newRow("day within its month") << "07"
                                          << "03";
}

void ReportChartBench::bars() {
    QFETCH(QString, day);
    QFETCH(QString, month);
    ChartBars chart;
    QBENCHMARK {
        chart = periodChart(m_table, ReceiptCount, reportFilter(day, month, "2012"));
    }
    QVERIFY(!chart.isEmpty());
}

// One whole repaint of the chart, at the size the report window gives it, into an image as
// the window's backing store would take it.
void ReportChartBench::repaint() {
    QFETCH(QString, day);
    QFETCH(QString, month);
    ReportChart chart;
    chart.resize(648, 300);
    chart.setBars(periodChart(m_table, ReceiptCount, reportFilter(day, month, "2012")),
                  QStringLiteral("руб."));
    QImage image(chart.size(), QImage::Format_ARGB32_Premultiplied);
    QBENCHMARK {
        chart.render(&image);
    }
    QVERIFY(image.pixel(10, 10) != 0);
}

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ReportChartBench bench;
    return QTest::qExec(&bench, argc, argv);
}
#include "bench_report_chart.moc"
