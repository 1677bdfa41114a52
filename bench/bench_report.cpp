// One report run over 100 000 receipts, beside a plain loop over the same cells: the run
// should stay under 16 ms and within twice the plain loop.
#include "register/receipt_table.h"
#include "reports/period_report.h"

#include <QRandomGenerator>
#include <QtTest>

namespace {
constexpr int ReceiptCount = 100000;

// Issue dates spread over 2008..2026, one receipt in ten still in repair, and money cells
// left empty now and then, as a long-used register has them.
void fillRegister(ReceiptTable& table) {
    QRandomGenerator random(20121);
    for (int row = 1; row <= ReceiptCount; ++row) {
        table.setCell(ColReceiptNo, row, QString::number(row));
        if (random.bounded(10) == 0) {
            table.setCell(ColCost, row, QString::number(random.bounded(3000)));
            continue;
        }
        const QDate issued(2008 + random.bounded(19), 1 + random.bounded(12),
                           1 + random.bounded(28));
        table.setCell(ColIssued, row, issued.toString(QStringLiteral("dd.MM.yyyy")));
        if (random.bounded(8) != 0)
            table.setCell(ColCost, row, QString::number(random.bounded(5000)));
        if (random.bounded(8) != 0)
            table.setCell(ColCharged, row, QString::number(random.bounded(12000)));
    }
}
} // namespace

class ReportBench : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { fillRegister(m_table); }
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
