/*
 * Checks how the main window finds receipts and keeps CurrentRow in step with the grid's
 * selection. A change of the text or of the field searches from the top, the next button goes on
 * from SearchNextRow, and the picture looks for a whole client name without touching
 * SearchNextRow. Apart from withoutReceipts, the tests share the four receipts of fill(), and the
 * row numbers they expect refer to its lists. Setting up a search can itself search and raise
 * messages, so several tests clear f.ui.calls before the step they check.
 */
#include "tests/register/main_window_fixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// The searches and the selection tracking, driven through the real window.
class MainWindowSearchTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void incrementalSearch_data();
    void incrementalSearch();
    void typingMovesTheSelectionKeyByKey();
    void choosingAnotherFieldSearchesAgain();
    void nextGoesOnAndStopsAtTheEnd_data();
    void nextGoesOnAndStopsAtTheEnd();
    void nextBeforeAnySearchStartsAtRowOne();
    void withoutReceipts();
    void pictureFindsTheExactClient_data();
    void pictureFindsTheExactClient();
    void clearEmptiesTheText();
    void clearOnAnEmptyFieldDoesNothing();
    void selectionFollowsMouseKeyboardDragAndShift();
    void clickOnTheSelectedRowAfterDeletingTheLast();
    void typingInTheGridMovesNothing();
    void pictureClickEndsOnThePicture();

private:
    static void fill(MainWindowFixture& f);
};

void MainWindowSearchTest::cleanup() {
    QVERIFY(MainWindowFixture::noWindowLeftOpen());
}

// The lists are built for repeated matches: "Петров" also begins "Петрова Анна", and rows 1 and 3
// share a date. Changing or reordering them shifts the expected rows in the data tables.
void MainWindowSearchTest::fill(MainWindowFixture& f) {
    const QStringList clients = {"Иванов Пётр", "Петров", "Петрова Анна", "Сидоров"};
    const QStringList dates = {"01.02.2026", "03.02.2026", "01.02.2026", "01.03.2026"};
    for (int i = 0; i < clients.size(); ++i) {
        f.addReceipt(clients[i]);
        f.form->setCell(ColReceived, i + 1, dates[i]);
    }
}

// field is an index into searchFieldBox. A text matches only from the start of a cell and with the
// same case, so "Петров" stops at row 2 while "Петрова" passes it and finds row 3.
void MainWindowSearchTest::incrementalSearch_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("found"); // 0: "Не найдено!"
    QTest::newRow("client prefix") << 1 << "Петров" << 2;
    QTest::newRow("client, later row") << 1 << "Петрова" << 3;
    QTest::newRow("client, other case") << 1 << "петров" << 0;
    // The cell holds only "Сидоров", so a text that goes on past its end must miss.
    QTest::newRow("client, longer than the cell") << 1 << "Сидоров Иван" << 0;
    QTest::newRow("receipt number") << 0 << "3" << 3;
    QTest::newRow("receipt number not at the start") << 0 << "0" << 0;
    QTest::newRow("date received") << 6 << "01.03" << 4;
    QTest::newRow("model column texts") << 3 << "c3 r2" << 2;
    QTest::newRow("fault column is never searched") << 6 << "c6" << 0;
}

void MainWindowSearchTest::incrementalSearch() {
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(int, found);
    MainWindowFixture f;
    fill(f);
    // For a field other than the one already chosen, this runs a search of its own with the empty
    // text, which finds row 1.
    f.form->searchFieldBox->setCurrentIndex(field);
    f.ui.calls.clear();
    f.form->searchEdit->setText(text);
    if (found > 0) {
        QVERIFY(f.ui.calls.isEmpty());
        QCOMPARE(f.form->CurrentRow, found);
        QCOMPARE(f.form->grid().selectionBottom(), found);
        QCOMPARE(f.form->SearchNextRow, found + 1);
    } else {
        QCOMPARE(f.ui.calls, QStringList{QStringLiteral("message: Не найдено!")});
        QCOMPARE(f.form->searchEdit->selectedText(), text);
        // A miss sets the start back to 1, even where the field change had just left it at 2.
        QCOMPARE(f.form->SearchNextRow, 1);
        QCOMPARE(f.form->CurrentRow, 1); // the empty text of the field change found row 1
    }
}

void MainWindowSearchTest::typingMovesTheSelectionKeyByKey() {
    MainWindowFixture f;
    fill(f);
    // Keys are typed into a focused field below, and a widget gets keyboard focus only in an
    // active window.
    QVERIFY(f.showActive());
    f.form->searchFieldBox->setCurrentIndex(1);
    f.form->searchEdit->setFocus();
    // "Иванов Пётр" has the letter too, but not at the start, so row 2 is the first match.
    f.type(f.form->searchEdit, QStringLiteral("П"));
    QCOMPARE(f.form->CurrentRow, 2);
    // Row 2 still matches up to "Петров"; only the last letter moves the selection to row 3.
    f.type(f.form->searchEdit, QStringLiteral("етрова"));
    QCOMPARE(f.form->CurrentRow, 3);
    QVERIFY(f.ui.calls.isEmpty());
    // A text that finds nothing is selected, so the next key starts a new text.
    f.type(f.form->searchEdit, QStringLiteral("я"));
    QCOMPARE(f.ui.messages(), QStringList{QStringLiteral("Не найдено!")});
    f.type(f.form->searchEdit, QStringLiteral("С"));
    // The selected "Петровая" was replaced by the new key; had it been kept, the text would be
    // "ПетроваяС" and would miss again.
    QCOMPARE(f.form->searchEdit->text(), QStringLiteral("С"));
    QCOMPARE(f.form->CurrentRow, 4);
    f.form->close();
}

void MainWindowSearchTest::choosingAnotherFieldSearchesAgain() {
    MainWindowFixture f;
    fill(f);
    f.form->searchEdit->setText(QStringLiteral("01.02.2026")); // in the receipt numbers: nothing
    QCOMPARE(f.ui.messages().size(), 1);
    // The text stays as it is; the field change alone repeats the search, now with a match in row
    // 1 and no further message.
    f.form->searchFieldBox->setCurrentIndex(6); // "Дата приема"
    QCOMPARE(f.ui.messages().size(), 1);
    QCOMPARE(f.form->CurrentRow, 1);
    QCOMPARE(f.form->SearchNextRow, 2);
    f.form->searchFieldBox->setCurrentIndex(1);
    QCOMPARE(f.ui.messages().size(), 2);
}

// The first entry of rows is the incremental match, the rest are one click each. With "Сидоров"
// there is nothing to click through, and the test goes straight to the presses past the end.
void MainWindowSearchTest::nextGoesOnAndStopsAtTheEnd_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("rows"); // rows selected by the incremental search, then "Далее->"
    QTest::newRow("date") << 6 << "01.02.2026" << QList<int>{1, 3};
    QTest::newRow("client prefix") << 1 << "Петров" << QList<int>{2, 3};
    QTest::newRow("empty text walks every row") << 1 << "" << QList<int>{1, 2, 3, 4};
    QTest::newRow("single match") << 1 << "Сидоров" << QList<int>{4};
}

void MainWindowSearchTest::nextGoesOnAndStopsAtTheEnd() {
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(QList<int>, rows);
    MainWindowFixture f;
    fill(f);
    // QLineEdit emits no textChanged when the text stays equal, so setting "" on an empty field
    // would start no search. The messages "x" causes are cleared below.
    f.form->searchEdit->setText(QStringLiteral("x")); // something, so an empty text is a change
    f.form->searchFieldBox->setCurrentIndex(field);
    f.form->searchEdit->setText(text);
    f.ui.calls.clear();
    QCOMPARE(f.form->CurrentRow, rows.first());
    // For the date, the search finds row 1 and leaves the start at 2; the click skips row 2, finds
    // row 3 and leaves the start at 4.
    for (int i = 1; i < rows.size(); ++i) {
        QTest::mouseClick(f.form->searchNextButton, Qt::LeftButton);
        QCOMPARE(f.form->CurrentRow, rows[i]);
        QCOMPARE(f.form->SearchNextRow, rows[i] + 1);
    }
    QVERIFY(f.ui.calls.isEmpty());
    const int keep = f.form->SearchNextRow;
    // The second press shows that the first neither wrapped to the top nor moved the start. Unlike
    // a miss while typing, a miss here leaves the text unselected and SearchNextRow as it was.
    for (int press = 1; press <= 2; ++press) {
        QTest::mouseClick(f.form->searchNextButton, Qt::LeftButton);
        QCOMPARE(f.ui.messages(), QStringList(press, QStringLiteral("Не найдено!")));
        QCOMPARE(f.form->SearchNextRow, keep);
        QCOMPARE(f.form->CurrentRow, rows.last());
        QVERIFY(!f.form->searchEdit->hasSelectedText());
    }
}

void MainWindowSearchTest::nextBeforeAnySearchStartsAtRowOne() {
    MainWindowFixture f;
    fill(f);
    // 0 means that no search has run yet.
    QCOMPARE(f.form->SearchNextRow, 0);
    // Selecting a row by hand does not set where the search begins; otherwise the click would not
    // land on row 1.
    f.form->grid().selectGridRow(3);
    QTest::mouseClick(f.form->searchNextButton, Qt::LeftButton); // empty text, receipt numbers
    QCOMPARE(f.form->CurrentRow, 1);
    QCOMPARE(f.form->SearchNextRow, 2);
}

void MainWindowSearchTest::withoutReceipts() {
    MainWindowFixture f;
    // The grid shows a blank row 1 even without receipts: "1" misses it, but the empty text
    // matches its empty cell.
    f.form->searchEdit->setText(QStringLiteral("1"));
    QCOMPARE(f.ui.messages(), QStringList{QStringLiteral("Не найдено!")});
    QTest::mouseClick(f.form->clearSearchButton,
                      Qt::LeftButton); // the empty text finds the empty row
    QCOMPARE(f.ui.messages().size(), 1);
    QCOMPARE(f.form->CurrentRow, 1);
    QCOMPARE(f.form->SearchNextRow, 2);
    // The start is now 2, past the blank row, so this press misses and leaves it there.
    QTest::mouseClick(f.form->searchNextButton, Qt::LeftButton);
    QCOMPARE(f.ui.messages().size(), 2);
    QCOMPARE(f.form->SearchNextRow, 2);
}

// The picture compares the whole cell, case included, so "Петров" finds row 2 and never the longer
// name in row 3, and the empty text finds nothing.
void MainWindowSearchTest::pictureFindsTheExactClient_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("found"); // 0: the selection stays on row 4
    QTest::newRow("whole name") << "Петров" << 2;
    QTest::newRow("name with first name") << "Петрова Анна" << 3;
    QTest::newRow("prefix only") << "Петр" << 0;
    QTest::newRow("other case") << "петров" << 0;
    QTest::newRow("empty text") << "" << 0;
}

void MainWindowSearchTest::pictureFindsTheExactClient() {
    QFETCH(QString, text);
    QFETCH(int, found);
    MainWindowFixture f;
    fill(f);
    f.form->searchFieldBox->setCurrentIndex(1);
    f.form->searchEdit->setText(QStringLiteral("Сидоров"));
    // Row 4 is the starting point for each data row, and this search leaves SearchNextRow at 5.
    QCOMPARE(f.form->CurrentRow, 4);
    {
        // Without the blocker the new text would search at once and move both the selection and
        // SearchNextRow before the picture is clicked.
        const QSignalBlocker quiet(f.form->searchEdit); // the text only, no incremental search
        f.form->searchEdit->setText(text);
    }
    f.ui.calls.clear();
    QTest::mouseClick(f.form->searchPicture, Qt::LeftButton);
    QCOMPARE(f.form->CurrentRow, found > 0 ? found : 4);
    // A miss by the picture is silent, unlike the other searches.
    QVERIFY(f.ui.calls.isEmpty());
    QCOMPARE(f.form->SearchNextRow, 5); // untouched by the picture
}

void MainWindowSearchTest::clearEmptiesTheText() {
    MainWindowFixture f;
    fill(f);
    f.form->searchFieldBox->setCurrentIndex(1);
    f.form->searchEdit->setText(QStringLiteral("Сидоров"));
    // Emptying the text is a change like typing, so it searches from the top and the selection
    // goes from row 4 back to row 1.
    QTest::mouseClick(f.form->clearSearchButton, Qt::LeftButton);
    QVERIFY(f.form->searchEdit->text().isEmpty());
    QCOMPARE(f.form->CurrentRow, 1);
    QCOMPARE(f.form->SearchNextRow, 2);
    QVERIFY(f.ui.calls.isEmpty());
}

void MainWindowSearchTest::clearOnAnEmptyFieldDoesNothing() {
    MainWindowFixture f;
    fill(f);
    f.form->grid().selectGridRow(3);
    // The text is already empty, so nothing changes and no search runs: row 3 stays selected and
    // SearchNextRow keeps its initial 0.
    QTest::mouseClick(f.form->clearSearchButton, Qt::LeftButton);
    QCOMPARE(f.form->CurrentRow, 3);
    QCOMPARE(f.form->SearchNextRow, 0);
}

void MainWindowSearchTest::selectionFollowsMouseKeyboardDragAndShift() {
    MainWindowFixture f;
    fill(f);
    QVERIFY(f.showActive());
    ReceiptGrid& grid = f.form->grid();
    // An item view takes mouse events on its viewport, while keys go to the view itself.
    QWidget* cells = grid.viewport();
    // Takes a row counted from 1 and turns it into the model's index counted from 0. The rectangle
    // is in viewport coordinates, as the mouse calls need.
    const auto centreOf = [&](int row) {
        return grid.visualRect(grid.model()->index(row - 1, ColClient)).center();
    };
    QTest::mouseClick(cells, Qt::LeftButton, {}, centreOf(3));
    QCOMPARE(f.form->CurrentRow, 3);
    grid.setFocus();
    QTest::keyClick(&grid, Qt::Key_Down);
    QCOMPARE(f.form->CurrentRow, 4);
    QTest::keyClick(&grid, Qt::Key_Up);
    QTest::keyClick(&grid, Qt::Key_Up);
    QCOMPARE(f.form->CurrentRow, 2);
    // Shift extends the selection; the bottom row becomes current whichever end moved.
    QTest::mouseClick(cells, Qt::LeftButton, Qt::ShiftModifier, centreOf(4));
    QCOMPARE(f.form->CurrentRow, 4);
    QTest::mouseClick(cells, Qt::LeftButton, {}, centreOf(3));
    // Row 3 is the anchor and row 1 the moving end, so rows 1 to 3 are selected and the bottom one
    // is the anchor.
    QTest::mouseClick(cells, Qt::LeftButton, Qt::ShiftModifier, centreOf(1));
    QCOMPARE(f.form->CurrentRow, 3);
    QTest::keyClick(&grid, Qt::Key_Down, Qt::ShiftModifier); // rows 2..3 now
    QCOMPARE(f.form->CurrentRow, 3);
    // A drag from row 1 down to row 3.
    QTest::mousePress(cells, Qt::LeftButton, {}, centreOf(1));
    // The drag passes through row 2 so that the view sees movement between press and release, as
    // with a real mouse.
    QTest::mouseMove(cells, centreOf(2));
    QTest::mouseMove(cells, centreOf(3));
    QTest::mouseRelease(cells, Qt::LeftButton, {}, centreOf(3));
    QCOMPARE(grid.selectionModel()->selectedRows().size(), 3);
    QCOMPARE(f.form->CurrentRow, 3);
    // And by the program.
    grid.selectGridRow(2);
    QCOMPARE(f.form->CurrentRow, 2);
    f.form->close();
}

void MainWindowSearchTest::clickOnTheSelectedRowAfterDeletingTheLast() {
    MainWindowFixture f;
    fill(f);
    QVERIFY(f.showActive());
    ReceiptGrid& grid = f.form->grid();
    grid.selectGridRow(4);
    f.ui.confirmAnswers.enqueue(true);
    f.form->deleteSelectedReceipt();
    // The two now disagree: CurrentRow still names the deleted row, while the grid has selected
    // row 3. The click below therefore changes no selection, and CurrentRow has to follow the
    // click itself.
    QCOMPARE(f.form->CurrentRow, 4);
    QCOMPARE(grid.selectionBottom(), 3);
    // A click on the row the grid moved to makes it current.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                      grid.visualRect(grid.model()->index(2, ColClient)).center());
    QCOMPARE(f.form->CurrentRow, 3);
    f.form->close();
}

// The grid holds no editable cells and has no search of its own: letters and digits typed
// while it has the focus leave the selection, and so the row a delete acts on, where it is.
void MainWindowSearchTest::typingInTheGridMovesNothing() {
    MainWindowFixture f;
    fill(f);
    QVERIFY(f.showActive());
    ReceiptGrid& grid = f.form->grid();
    grid.setFocus();
    // Puts the current cell in the client column of row 1, where typed letters could find a match
    // further down.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                      grid.visualRect(grid.model()->index(0, ColClient)).center());
    QCOMPARE(f.form->CurrentRow, 1);
    // Qt's item views by default jump to an item that begins with the typed keys. "Сид" begins the
    // client in row 4, so such a jump would show here.
    MainWindowFixture::type(&grid, QStringLiteral("Сид"));
    QTest::keyClicks(&grid, QStringLiteral("3"));
    QCOMPARE(grid.selectionBottom(), 1);
    QCOMPARE(f.form->CurrentRow, 1);
    f.form->close();
}

// A click on the picture is a press and a release on it: a press on the picture released
// beside it (the master thought better of it) searches nothing.
void MainWindowSearchTest::pictureClickEndsOnThePicture() {
    MainWindowFixture f;
    fill(f);
    {
        // Keeps the text from searching by itself, so row 1 stays current until the picture acts.
        const QSignalBlocker quiet(f.form->searchEdit);
        f.form->searchEdit->setText(QStringLiteral("Петров"));
    }
    QLabel* picture = f.form->searchPicture;
    QTest::mousePress(picture, Qt::LeftButton, {}, QPoint(36, 36));
    // The release lies 40 pixels beyond the right edge. "Петров" would match row 2, so staying on
    // row 1 shows that no search ran.
    QTest::mouseRelease(picture, Qt::LeftButton, {}, QPoint(picture->width() + 40, 36));
    QCOMPARE(f.form->CurrentRow, 1);
    QTest::mousePress(picture, Qt::LeftButton, {}, QPoint(36, 36));
    // Press and release may differ as long as both are on the picture. The field box was not set
    // to the client here, yet row 2 is found by its client name.
    QTest::mouseRelease(picture, Qt::LeftButton, {}, QPoint(40, 40));
    QCOMPARE(f.form->CurrentRow, 2);
}

QTEST_MAIN(MainWindowSearchTest)
#include "tst_main_window_search.moc"
