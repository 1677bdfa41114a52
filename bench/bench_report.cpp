// One report run over 100 000 receipts, beside a plain loop over the same cells: the run
// should stay under 16 ms and within twice the plain loop.
#include "bench/bench_support.h"
#include "register/receipt_table.h"
#include "reports/period_report.h"

#include <QtTest>

namespace {
constexpr int ReceiptCount = 100000;
} // namespace

class ReportBench : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { bench::fillIssuedReceipts(m_table, ReceiptCount); }
    void reportRun_data();
    void reportRun();
    void plainLoop_data() { reportRun_data(); }
    void plainLoop();

private:
    ReceiptTable m_table;
};

void ReportBench::reportRun_data() {
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("year");
    QTest::newRow("day") << "07"
                         << "03"
                         << "2012";
    QTest::newRow("month") << "--"
                           << "03"
                           << "2012";
    QTest::newRow("year") << "--"
                          << "--"
                          << "2012";
}

void ReportBench::reportRun() {
    QFETCH(QString, day);
    QFETCH(QString, month);
    QFETCH(QString, year);
    PeriodTotals totals;
    QBENCHMARK {
        totals = periodTotals(m_table, ReceiptCount, reportFilter(day, month, year));
    }
    QVERIFY(totals.count > 0);
}

// The least any report must do: read the date cell of every row and convert the money
// cells of the matching ones.
void ReportBench::plainLoop() {
    QFETCH(QString, day);
    QFETCH(QString, month);
    QFETCH(QString, year);
    const bool dayMode = day != QLatin1String("--") && month != QLatin1String("--");
    const bool monthMode = !dayMode && month != QLatin1String("--");
    const QString filter = dayMode     ? day + '.' + month + '.' + year
                           : monthMode ? month + '.' + year
                                       : year;
    const int from = dayMode ? 0 : monthMode ? 3 : 6;
    qint32 count = 0;
    QBENCHMARK {
        count = 0;
        double cost = 0, charged = 0;
        for (int row = 1; row <= ReceiptCount; ++row) {
            const QString issued = m_table.cell(ColIssued, row);
            if (issued.isEmpty() || QStringView(issued).mid(from) != filter)
                continue;
            cost += m_table.cell(ColCost, row).toInt();
            charged += m_table.cell(ColCharged, row).toInt();
            ++count;
        }
        QVERIFY(cost + charged >= 0);
    }
    QVERIFY(count > 0);
}

QTEST_GUILESS_MAIN(ReportBench)
#include "bench_report.moc"
