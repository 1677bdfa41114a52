/*
 * Runs the receipt searches on a table held in memory, with no window or register file. Each
 * search test fills a fresh table, so the data rows can't affect one another; the rows give the
 * text and limits and the number of the row that must be found, 0 meaning none. The prefix search
 * can start at a chosen row and take in the empty row after the receipts, whereas the client
 * search compares whole names and stops at the last receipt. The remaining tests cover the choice
 * of the column and of the last row to look at.
 */
#include "register/receipt_table.h"
#include "register/search.h"

#include <QtTest>

// The searches over a small register: three receipts and the empty row after them.
class SearchTest : public QObject {
    Q_OBJECT
private slots:
    void fieldListMapsToColumns_data();
    void fieldListMapsToColumns();
    void prefixSearch_data();
    void prefixSearch();
    void clientSearchIsExact_data();
    void clientSearchIsExact();
    void lastSearchedRowIsTheEmptyRowWithoutReceipts();

private:
    static void fill(ReceiptTable& table);
};

// The cells are chosen so that matches repeat: receipts 1 and 3 share a date and the start of the
// client's name, and the numbers all begin with "1". A search that ignored its start row would
// therefore give a wrong row, not just an empty result.
void SearchTest::fill(ReceiptTable& table) {
    const QStringList clients = {"Петров Иван", "Иванов Пётр", "Петров"};
    const QStringList dates = {"01.02.2026", "03.02.2026", "01.02.2026"};
    const QStringList models = {"Nokia 3310", "nokia 6300", "Siemens C35"};
    for (int row = 1; row <= 3; ++row) {
        table.setCell(ColReceiptNo, row, QString::number(row + 9)); // "10", "11", "12"
        table.setCell(ColClient, row, clients[row - 1]);
        table.setCell(ColModel, row, models[row - 1]);
        table.setCell(ColReceived, row, dates[row - 1]);
    }
    // Row 4 is shown but not filled, which makes it the empty row that the tests with an empty
    // text rely on.
    table.setShownRowCount(4);
}

void SearchTest::fieldListMapsToColumns_data() {
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("column");
    // The column constants are cast because the data column was declared as int, and Qt Test
    // insists that each value has exactly the declared type.
    QTest::newRow("№ квитанции") << 0 << int(ColReceiptNo);
    QTest::newRow("Ф.И.О.") << 1 << int(ColClient);
    QTest::newRow("№ телефона") << 2 << int(ColPhone);
    QTest::newRow("Модель телефона") << 3 << int(ColModel);
    QTest::newRow("IMEI") << 4 << int(ColImei);
    QTest::newRow("№ АКБ") << 5 << int(ColBatteryNo);
    QTest::newRow("Дата приема skips the fault column") << 6 << int(ColReceived);
    // Qt's lists report -1 when nothing is chosen. That and an index past the last item, here 7,
    // both fall back to the receipt number.
    QTest::newRow("no item chosen") << -1 << int(ColReceiptNo);
    QTest::newRow("past the list") << 7 << int(ColReceiptNo);
}

void SearchTest::fieldListMapsToColumns() {
    QFETCH(int, item);
    QFETCH(int, column);
    QCOMPARE(searchColumn(item), column);
}

void SearchTest::prefixSearch_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("firstRow");
    QTest::addColumn<int>("found");
    QTest::newRow("prefix of the first") << int(ColClient) << "Петров" << 1 << 1;
    QTest::newRow("whole text") << int(ColClient) << "Иванов Пётр" << 1 << 2;
    // Starting at row 2 passes over the match in row 1. Row 2 begins with "Иванов", so the answer
    // is row 3, as repeating a search from the row after the last match would need.
    QTest::newRow("next after the first") << int(ColClient) << "Петров" << 2 << 3;
    QTest::newRow("past the last match") << int(ColClient) << "Петров" << 4 << 0;
    QTest::newRow("letter case respected") << int(ColClient) << "петров" << 1 << 0;
    // Row 1 holds "Nokia 3310" with a capital letter and is passed over, so the match is row 2.
    QTest::newRow("case of a model") << int(ColModel) << "nokia" << 1 << 2;
    QTest::newRow("cell shorter than the text") << int(ColClient) << "Петров Иван Ильич" << 1 << 0;
    // Row 1 contains the word, but only after the surname. Row 2 is the first whose text begins
    // with it.
    QTest::newRow("not at the start") << int(ColClient) << "Иван" << 1 << 2;
    QTest::newRow("empty text, first row") << int(ColClient) << "" << 1 << 1;
    QTest::newRow("empty text, row 3") << int(ColClient) << "" << 3 << 3;
    QTest::newRow("empty text matches the empty row") << int(ColClient) << "" << 4 << 4;
    // A start row of 0 must not make the search report row 0; it begins with the first receipt.
    QTest::newRow("start row 0 counts from 1") << int(ColReceiptNo) << "1" << 0 << 1;
    QTest::newRow("number prefix") << int(ColReceiptNo) << "12" << 1 << 3;
    QTest::newRow("date") << int(ColReceived) << "01.02.2026" << 1 << 1;
    QTest::newRow("next date") << int(ColReceived) << "01.02.2026" << 2 << 3;
    QTest::newRow("month prefix of a date") << int(ColReceived) << "03.02" << 1 << 2;
}

void SearchTest::prefixSearch() {
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(int, firstRow);
    QFETCH(int, found);
    ReceiptTable table;
    fill(table);
    // Rows up to 4 are looked at: 4 is the empty row, so only the empty text finds it.
    QCOMPARE(findPrefixRow(table, column, text, firstRow, 4), found);
}

void SearchTest::clientSearchIsExact_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("recordCount");
    QTest::addColumn<int>("found");
    // Row 1 begins with the same surname but goes on, so only the exact name in row 3 counts. The
    // prefix search would give row 1.
    QTest::newRow("whole name") << "Петров" << 3 << 3;
    QTest::newRow("first of equal prefixes") << "Петров Иван" << 3 << 1;
    QTest::newRow("prefix is not enough") << "Иванов" << 3 << 0;
    QTest::newRow("letter case") << "петров" << 3 << 0;
    // Row 3 holds this name, but with a record count of 2 it lies outside the search.
    QTest::newRow("past the receipts") << "Петров" << 2 << 0;
    // The empty row is number 4 and the count is 3, so an empty text has nothing to match.
    QTest::newRow("empty text and no empty name") << "" << 3 << 0;
    QTest::newRow("no receipts") << "" << 0 << 0;
}

void SearchTest::clientSearchIsExact() {
    QFETCH(QString, text);
    QFETCH(int, recordCount);
    QFETCH(int, found);
    ReceiptTable table;
    fill(table);
    QCOMPARE(findClientRow(table, text, recordCount), found);
}

void SearchTest::lastSearchedRowIsTheEmptyRowWithoutReceipts() {
    // The last row is at least 1, so the search has a row to look at even in a register without
    // receipts.
    QCOMPARE(lastSearchedRow(0), 1);
    QCOMPARE(lastSearchedRow(1), 1);
    QCOMPARE(lastSearchedRow(250), 250);
    ReceiptTable empty;
    empty.setShownRowCount(2);
    // An empty text matches the empty first row and gives 1, while a letter finds nothing and
    // gives 0.
    QCOMPARE(findPrefixRow(empty, ColClient, QString(), 1, lastSearchedRow(0)), 1);
    QCOMPARE(findPrefixRow(empty, ColClient, QStringLiteral("И"), 1, lastSearchedRow(0)), 0);
}

// No widget is created here, so the tests run without a GUI application.
QTEST_GUILESS_MAIN(SearchTest)
#include "tst_search.moc"
