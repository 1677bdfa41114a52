/*
 * Drives the delete command of the main window and checks what it leaves behind: grid rows,
 * selection, record count, the next receipt number and base.dat. Each test builds its own
 * MainWindowFixture and adds receipts, so no state passes between tests. An answer to the
 * confirmation goes into confirmAnswers before the command runs, and f.ui.calls then shows which
 * questions and messages came up. Rows count from 1, with row 0 as the header.
 */
#include "register/register_file.h"
#include "tests/register/main_window_fixture.h"

#include <QPushButton>
#include <QtTest>

// The delete command through the real window: messages, rows moving up, selection after.
class MainWindowDeleteTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void deleteMovesTheRowsBelowUp_data();
    void deleteMovesTheRowsBelowUp();
    void deletingTheOnlyReceiptLeavesTheEmptyTable();
    void cancelChangesNothing();
    void emptyRowHasNoReceipt();
    void receiptNumbersAreNotReused();
};

void MainWindowDeleteTest::cleanup() {
    // Runs after every data row too, when the test's local fixture is already destroyed.
    QVERIFY(MainWindowFixture::noWindowLeftOpen());
}

// selectedAfter equals row unless the last receipt goes: deleting row 3 of 3 leaves two receipts,
// so the selection ends on 2.
void MainWindowDeleteTest::deleteMovesTheRowsBelowUp_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("selectedAfter");
    QTest::newRow("first of three") << 3 << 1 << 1;
    QTest::newRow("middle of five") << 5 << 3 << 3;
    QTest::newRow("last of three") << 3 << 3 << 2;
}

void MainWindowDeleteTest::deleteMovesTheRowsBelowUp() {
    QFETCH(int, count);
    QFETCH(int, row);
    QFETCH(int, selectedAfter);
    MainWindowFixture f;
    for (int i = 0; i < count; ++i)
        f.addReceipt();
    QList<QStringList> before;
    for (int r = 0; r <= count; ++r)
        before << f.rowTexts(r);
    f.form->grid().selectGridRow(row);
    // mouseClick returns only once the click is handled, so the answer has to be waiting
    // beforehand.
    f.ui.confirmAnswers.enqueue(true);
    QTest::mouseClick(f.form->deleteButton, Qt::LeftButton);
    QCOMPARE(f.ui.calls, QStringList{QStringLiteral(
                             "confirm: Вы действительно хотите удалить данную запись?")});
    QCOMPARE(f.form->RecordCount, count - 1);
    for (int r = 1; r < row; ++r)
        QCOMPARE(f.rowTexts(r), before[r]);
    // With five receipts and row 3 deleted, rows 3 and 4 must show what rows 4 and 5 showed; row 5
    // is then checked to be blank.
    for (int r = row; r < count; ++r)
        QCOMPARE(f.rowTexts(r), before[r + 1]); // all 17 columns moved together
    QCOMPARE(f.rowTexts(count), QStringList(ColumnCount, QString()));
    QCOMPARE(f.rowTexts(0), before[0]); // the header stays
    // The count includes the header: three receipts less one give 2 + 1 = 3.
    QCOMPARE(f.form->table().shownRowCount(), count);
    // The selection stays on the row number, or moves up when that row went away; the
    // current row keeps its number either way.
    QCOMPARE(f.form->grid().selectionBottom(), selectedAfter);
    QCOMPARE(f.form->CurrentRow, row);
    // The register file holds the rows left, in their new order.
    const QByteArray file = f.dir.read(QStringLiteral("base.dat"));
    QCOMPARE(file.size(), qsizetype(registerfile::RecordSize) * (count - 1));
    for (int r = 1; r < count; ++r) {
        // Records lie in row order without a file header, so row 1 starts at offset 0 and row 2 at
        // RecordSize.
        const ReceiptRecord record = decodeReceiptRecord(QByteArrayView(file).sliced(
            (r - 1) * registerfile::RecordSize, registerfile::RecordSize));
        QCOMPARE(QStringList(record.cells.begin(), record.cells.end()), f.rowTexts(r));
    }
}

void MainWindowDeleteTest::deletingTheOnlyReceiptLeavesTheEmptyTable() {
    MainWindowFixture f;
    f.addReceipt();
    f.ui.confirmAnswers.enqueue(true);
    QTest::mouseClick(f.form->deleteButton, Qt::LeftButton);
    QCOMPARE(f.form->RecordCount, 0);
    // The header and one blank row remain even with no receipts.
    QCOMPARE(f.form->table().shownRowCount(), 2);
    QCOMPARE(f.rowTexts(1), QStringList(ColumnCount, QString()));
    QCOMPARE(f.form->grid().selectionBottom(), 1);
    QVERIFY(f.dir.exists(QStringLiteral("base.dat")));
    QCOMPARE(f.dir.read(QStringLiteral("base.dat")).size(), 0);
    // Nothing left to delete.
    f.ui.calls.clear();
    QTest::mouseClick(f.form->deleteButton, Qt::LeftButton);
    QCOMPARE(f.ui.calls, QStringList{QStringLiteral("message: В данной строчке нет записей")});
}

void MainWindowDeleteTest::cancelChangesNothing() {
    MainWindowFixture f;
    f.addReceipt();
    f.addReceipt();
    const QStringList first = f.rowTexts(1);
    f.ui.confirmAnswers.enqueue(false);
    QTest::mouseClick(f.form->deleteButton, Qt::LeftButton);
    QCOMPARE(f.ui.calls.size(), 1);
    QCOMPARE(f.form->RecordCount, 2);
    QCOMPARE(f.rowTexts(1), first);
    QCOMPARE(f.form->table().shownRowCount(), 3);
    // Neither adding through the fixture nor a refused delete writes the file, so its absence
    // shows that nothing was saved.
    QVERIFY(!f.dir.exists(QStringLiteral("base.dat")));
}

void MainWindowDeleteTest::emptyRowHasNoReceipt() {
    MainWindowFixture f;
    f.addReceipt();
    f.addReceipt();
    // Only CurrentRow is set, without touching the grid, so the refusal must come from row 3 lying
    // past the two receipts.
    f.form->CurrentRow = 3; // as a delete of the last row leaves it
    QTest::mouseClick(f.form->deleteButton, Qt::LeftButton);
    QCOMPARE(f.ui.calls, QStringList{QStringLiteral("message: В данной строчке нет записей")});
    QCOMPARE(f.form->RecordCount, 2);
}

void MainWindowDeleteTest::receiptNumbersAreNotReused() {
    MainWindowFixture f;
    f.addReceipt();
    f.addReceipt();
    f.form->grid().selectGridRow(2);
    f.ui.confirmAnswers.enqueue(true);
    f.form->deleteAction->trigger();
    QCOMPARE(f.form->RecordCount, 1);
    // Numbers 1 and 2 were given out; deriving the next one from RecordCount would give 2 again.
    QCOMPARE(f.form->NextReceiptNo, 3);
}

QTEST_MAIN(MainWindowDeleteTest)
#include "tst_main_window_delete.moc"
