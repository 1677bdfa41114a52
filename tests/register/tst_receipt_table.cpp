/*
 * Checks that ReceiptTable keeps its texts apart from the number of rows it shows. Row 0 is the
 * header and counts as shown, so a shown count of N gives the model N - 1 rows.
 * QAbstractItemModelTester watches the model's signals while that count changes.
 */
#include "register/receipt_table.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

class ReceiptTableTest : public QObject {
    Q_OBJECT
private slots:
    void cellsPastTheShownRowsAreKept();
    void unwrittenCellsReadEmpty();
    void headerRowIsTheHorizontalHeader();
    void shownRowsGrowAndShrink();
};

void ReceiptTableTest::cellsPastTheShownRowsAreKept() {
    ReceiptTable table;
    QAbstractItemModelTester tester(&table, QAbstractItemModelTester::FailureReportingMode::QtTest);
    table.setShownRowCount(2);
    table.setCell(ColClient, 5, QStringLiteral("Иванов"));
    QCOMPARE(table.rowCount(), 1);
    QCOMPARE(table.cell(ColClient, 5), QStringLiteral("Иванов"));
    table.setShownRowCount(6);
    // Table row 5 is model row 4, because the model leaves the header out.
    QCOMPARE(table.data(table.index(4, ColClient), Qt::DisplayRole).toString(),
             QStringLiteral("Иванов"));
}

void ReceiptTableTest::unwrittenCellsReadEmpty() {
    ReceiptTable table;
    QVERIFY(table.cell(ColWorksDone, 100000).isEmpty());
    // ColumnCount and -1 lie just outside the columns on either side; both must read empty instead
    // of reaching another cell.
    QVERIFY(table.cell(ColumnCount, 1).isEmpty());
    QVERIFY(table.cell(-1, 1).isEmpty());
}

void ReceiptTableTest::headerRowIsTheHorizontalHeader() {
    ReceiptTable table;
    QSignalSpy spy(&table, &QAbstractItemModel::headerDataChanged);
    table.setCell(ColImei, 0, QStringLiteral("IMEI"));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(table.headerData(ColImei, Qt::Horizontal, Qt::DisplayRole).toString(),
             QStringLiteral("IMEI"));
}

void ReceiptTableTest::shownRowsGrowAndShrink() {
    ReceiptTable table;
    QAbstractItemModelTester tester(&table, QAbstractItemModelTester::FailureReportingMode::QtTest);
    table.setShownRowCount(10);
    QCOMPARE(table.rowCount(), 9);
    table.setShownRowCount(2);
    QCOMPARE(table.rowCount(), 1);
    QCOMPARE(table.shownRowCount(), 2);
}

// The model needs no widgets, so a QCoreApplication is enough here.
QTEST_GUILESS_MAIN(ReceiptTableTest)
#include "tst_receipt_table.moc"
