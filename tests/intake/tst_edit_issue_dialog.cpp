/*
 * Drives the dialog that edits one receipt and issues the phone, by typing and clicking in its
 * real controls, and checks what reaches the register. Tests that need the dialog build their own
 * Fixture, so no box contents or rows pass from one test to the next. The usual path is addRow(),
 * then open(), which loads the row and runs the test's steps while the dialog is on screen, then a
 * comparison of the row's cells, the recorded dialog calls and the recorded card offers. The last
 * test looks for windows the earlier ones left behind, so it has to stay last.
 */
#include "intake/edit_issue_dialog.h"
#include "intake/editable_list.h"
#include "printing/card_prompt.h"
#include "register/main_window.h"
#include "register/receipt_grid.h"
#include "tests/intake/typing.h"
#include "tests/support/fake_clock.h"
#include "tests/support/recording_dialogs.h"
#include "tests/support/work_dir.h"

#include <QCheckBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {
// A fixed day given to the main window as its TodayText, so the expected issue date does not
// depend on the day the tests run.
const QString Today = QStringLiteral("22.12.2026");

// One receipt as the new receipt dialog leaves it, in every column but the issue ones.
QStringList receipt(const QString& no) {
    // Seventeen cells in column order. The issue date, cost, charged sum, warranty and works done
    // are empty, and the "-" before the kit is the readiness mark for neither ready nor without
    // repair. Tests change single cells by their Col index, so a new column needs a cell here at
    // its own place.
    return {no,        "Петров П.П.",
            "8-900-1", "Nokia 3310",
            "35-12",   "BL-5C",
            "вода",    "01.12.2026",
            "500",     "",
            "-",       "ТА;АКБ",
            "",        "",
            "+",       "",
            ""};
}

// Holds a main window, the dialog under test and records of what they asked for. The order of
// members matters: ui has to exist before main, whose start-up already sends messages to it, and
// dialog refers to main, so it is built after main and destroyed before it.
struct Fixture {
    WorkDir dir;
    RecordingDialogs ui;
    FakeClock clock;
    MainWindow main;
    EditIssueDialog dialog{main, &main};
    // What the card prompt could see at the moment it was offered. The values are copied out at
    // once, because the boxes and the row may change afterwards; rowThen shows whether the row had
    // been written by then, and dialogOpen whether the dialog was still on screen.
    struct Offer {
        QString count, unit, works;
        QStringList rowThen;
        bool dialogOpen;
    };
    // One entry per offer in the order made, so its size also tells that no card, or just one, was
    // offered.
    QList<Offer> offers;

    Fixture() {
        ui.calls.clear(); // start-up's own messages belong to the main window's tests
        main.TodayText = Today;
        // Takes the place of the real card prompt and only records. The action keeps a pointer to
        // this fixture, so a Fixture has to stay where it was built.
        dialog.setCardPromptAction([this](const CardInputs& in) {
            offers << Offer{in.count->text(), in.unit->currentText(), in.worksDone->text(),
                            row(main.CurrentRow), dialog.isVisible()};
        });
    }
    // Receipts are numbered from 1, so the raised RecordCount is itself the new row. A list
    // shorter than ColumnCount leaves the remaining cells empty, as value() gives an empty string
    // past the end. The grid is refreshed last, once the whole row is in place.
    void addRow(QStringList cells) {
        const int r = ++main.RecordCount;
        for (int c = 0; c < ColumnCount; ++c)
            main.setCell(c, r, cells.value(c));
        main.refreshGrid();
    }
    // Reads the row from the register and not from the grid, in the same column order as
    // receipt(), so the two can be compared directly.
    QStringList row(int r) const {
        QStringList cells;
        for (int c = 0; c < ColumnCount; ++c)
            cells << main.cell(c, r);
        return cells;
    }
    // Selects the row and opens the dialog as a double click does, running the steps while
    // it is on screen.
    void open(int r, const std::function<void()>& steps) {
        // A row that is already current is not selected again.
        if (r != main.grid().currentGridRow())
            main.grid().selectGridRow(r);
        // The steps are copied into the hook and stay there until the next open() replaces them.
        // What they capture by reference must therefore outlive the dialog's run. A failed check
        // inside the steps returns from the steps only; the test function goes on after open().
        ui.onModal = [steps](QDialog&) {
            steps();
            return 0;
        };
        dialog.loadAndShow();
    }
    void ok() { QTest::mouseClick(dialog.okButton, Qt::LeftButton); }
};

// Gives a readable name for a null widget too, so a failed comparison of the tab order prints
// names and not pointers.
QString nameOf(const QWidget* w) {
    return w ? w->objectName() : QStringLiteral("<none>");
}
} // namespace

// A slot ending in _data supplies the rows for the slot of the same name, which then runs once for
// each row. Qt Test calls the slots in the order they are declared here.
class EditIssueDialogTest : public QObject {
    Q_OBJECT
private slots:
    void controlsAsDesigned();
    void controlsAtTheirDesignPlaces_data();
    void controlsAtTheirDesignPlaces();
    void tabOrderAsDesigned();
    void emptyRowGivesTheMessageAndNoDialog();
    void loadsTheBottomRowOfTheSelection();
    void readinessFollowsTheMark_data();
    void readinessFollowsTheMark();
    void smallCancelClearsTheReadiness();
    void warrantyCountTakesOnlyDigits();
    void warrantyBoxesCarryOverForReceiptsNotIssued();
    void issuedReceiptOpensWithItsOwnWarranty_data();
    void issuedReceiptOpensWithItsOwnWarranty();
    void okWritesTheRowBackAndOffersTheCard();
    void issuing_data();
    void issuing();
    void invalidCountLeavesEverythingUnwritten();
    void issueDateIsStampedOnce();
    void clearingTheIssueEmptiesDateAndWarranty();
    void cancelAndCloseWriteNothing();
    void enterInABoxDoesNothing();
    void boxesStopAtWhatTheRegisterKeeps();
    void noWindowIsLeftOpen();
};

// Checks the dialog as built, before any receipt is loaded: texts, fonts, label links and the
// state the boxes start in.
void EditIssueDialogTest::controlsAsDesigned() {
    Fixture f;
    EditIssueDialog& d = f.dialog;
    QCOMPARE(d.windowTitle(), QStringLiteral("Редактирование"));
    QCOMPARE(d.size(), QSize(610, 283));
    QCOMPARE(d.font().family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(d.font().pointSize(), 8);
    // Turns the labels' links round, from box to label text, so that each box can be looked up.
    // Labels without a buddy are left out, and a box that no label points to gives an empty text
    // and fails the comparison below.
    QMap<QWidget*, QString> buddies;
    for (QLabel* l : d.findChildren<QLabel*>())
        if (l->buddy())
            buddies[l->buddy()] = l->text();
    struct Labelled {
        QWidget* box;
        QLabel* label;
        QString text;
    };
    const QList<Labelled> labelled = {
        {d.clientNameEdit, d.clientNameLabel, "ФИО"},
        {d.clientPhoneEdit, d.clientPhoneLabel, "№ тел"},
        {d.modelEdit, d.modelLabel, "Модель тел"},
        {d.faultEdit, d.faultLabel, "Неисправность"},
        {d.priceEdit, d.priceLabel, "Ориентиров. цена"},
        {d.kitEdit, d.kitLabel, "Комплектоность"},
        {d.readyRadio, d.readinessLabel, "Готовность"},
        {d.costEdit, d.costLabel, "Себестоимость ремонта"},
        {d.chargedEdit, d.chargedLabel, "С клиента взято"},
        {d.warrantyCountEdit, d.warrantyLabel, "Гарантия:"},
        {d.worksDoneEdit, d.worksDoneLabel, "Выполненные работы по ремонту"}};
    for (const auto& [box, label, text] : labelled) {
        QCOMPARE(buddies.value(box), text);
        QCOMPARE(label->buddy(), box);
    }
    QCOMPARE(d.warrantyUnitBox->accessibleName(), QStringLiteral("Единица гарантии"));
    QCOMPARE(d.readyRadio->text(), QStringLiteral("Телефон готов"));
    QCOMPARE(d.noRepairRadio->text(), QStringLiteral("Без ремонта"));
    QCOMPARE(d.clearReadinessButton->text(), QStringLiteral("Отмена"));
    // In a QDialog, Enter in a line edit presses an auto-default button. With this off here and on
    // the two large buttons below, Enter while typing neither clears the readiness nor closes the
    // dialog; enterInABoxDoesNothing() checks the effect.
    QVERIFY(!d.clearReadinessButton->autoDefault());
    QVERIFY(d.clearReadinessButton->x() > d.readyRadio->geometry().right());
    QCOMPARE(d.issuedCheck->text(), QStringLiteral("Телефон выдан"));
    QCOMPARE(d.okButton->text(), QStringLiteral("OK"));
    QCOMPARE(d.cancelButton->text(), QStringLiteral("Отмена"));
    for (QPushButton* b : {d.okButton, d.cancelButton}) {
        QCOMPARE(b->font().family(), QStringLiteral("Times New Roman"));
        QCOMPARE(b->font().pixelSize(), 19);
        QVERIFY(b->font().bold() && b->font().italic());
        QVERIFY(!b->icon().isNull());
        QCOMPARE(b->iconSize(), QSize(24, 24));
        QVERIFY(!b->autoDefault());
    }
    QVERIFY(d.warrantyUnitBox->x() > d.warrantyCountEdit->geometry().right());
    QCOMPARE(d.warrantyUnitBox->count(), 4);
    QStringList units;
    for (int i = 0; i < d.warrantyUnitBox->count(); ++i)
        units << d.warrantyUnitBox->itemText(i);
    QCOMPARE(units, QStringList({"дней", "месяцев", "лет", "<без гарантии>"}));
    // The last entry, without warranty, is the one chosen at the start. The positions 0 to 3 of
    // this list are what the later tests pass to pickItem() and selectItem().
    QCOMPARE(d.warrantyUnitBox->itemIndex(), 3);
    QCOMPARE(d.warrantyUnitBox->currentText(), QStringLiteral("<без гарантии>"));
    QVERIFY(d.warrantyCountEdit->text().isEmpty());
    QVERIFY(!d.readyRadio->isChecked() && !d.noRepairRadio->isChecked());
}

// No size: the label is as large as its text.
void EditIssueDialogTest::controlsAtTheirDesignPlaces_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QPoint>("place");
    QTest::addColumn<QSize>("size");
    // A default QSize is invalid, with -1 for both sides. The test reads that as "use the size
    // hint", so label rows do not depend on how wide the font draws their text.
    const QSize text;
    const QSize box(177, 21);
    QTest::newRow("client") << "clientNameEdit" << QPoint(112, 12) << box;
    QTest::newRow("client label") << "clientNameLabel" << QPoint(10, 16) << text;
    QTest::newRow("phone") << "clientPhoneEdit" << QPoint(112, 40) << box;
    QTest::newRow("phone label") << "clientPhoneLabel" << QPoint(10, 44) << text;
    QTest::newRow("model") << "modelEdit" << QPoint(112, 68) << box;
    QTest::newRow("model label") << "modelLabel" << QPoint(10, 72) << text;
    QTest::newRow("fault") << "faultEdit" << QPoint(112, 96) << box;
    QTest::newRow("fault label") << "faultLabel" << QPoint(10, 100) << text;
    QTest::newRow("estimate") << "priceEdit" << QPoint(112, 124) << box;
    QTest::newRow("estimate label") << "priceLabel" << QPoint(10, 128) << text;
    QTest::newRow("kit") << "kitEdit" << QPoint(112, 152) << box;
    QTest::newRow("kit label") << "kitLabel" << QPoint(10, 156) << text;
    QTest::newRow("ready") << "readyRadio" << QPoint(392, 10) << QSize(120, 17);
    QTest::newRow("no repair") << "noRepairRadio" << QPoint(392, 30) << QSize(120, 17);
    QTest::newRow("readiness label") << "readinessLabel" << QPoint(312, 20) << text;
    QTest::newRow("clear readiness") << "clearReadinessButton" << QPoint(520, 17) << QSize(60, 21);
    QTest::newRow("cost") << "costEdit" << QPoint(472, 60) << QSize(120, 21);
    QTest::newRow("cost label") << "costLabel" << QPoint(312, 64) << text;
    QTest::newRow("charged") << "chargedEdit" << QPoint(472, 88) << QSize(120, 21);
    QTest::newRow("charged label") << "chargedLabel" << QPoint(312, 92) << text;
    QTest::newRow("issued") << "issuedCheck" << QPoint(312, 120) << QSize(150, 17);
    QTest::newRow("warranty count") << "warrantyCountEdit" << QPoint(392, 146) << QSize(41, 21);
    QTest::newRow("warranty label") << "warrantyLabel" << QPoint(312, 150) << text;
    QTest::newRow("warranty unit") << "warrantyUnitBox" << QPoint(440, 146) << QSize(152, 21);
    QTest::newRow("works done") << "worksDoneEdit" << QPoint(10, 196) << QSize(590, 21);
    QTest::newRow("works done label") << "worksDoneLabel" << QPoint(10, 180) << text;
    QTest::newRow("OK") << "okButton" << QPoint(304, 232) << QSize(140, 41);
    QTest::newRow("cancel") << "cancelButton" << QPoint(460, 232) << QSize(140, 41);
}

void EditIssueDialogTest::controlsAtTheirDesignPlaces() {
    QFETCH(QString, control);
    QFETCH(QPoint, place);
    QFETCH(QSize, size);
    Fixture f;
    // The names in the table are object names, so renaming a control's object breaks its row here
    // even if the member keeps its name. The pointer is checked before it is used, so a wrong name
    // fails the row and does not crash.
    auto* w = f.dialog.findChild<QWidget*>(control);
    QVERIFY(w);
    QCOMPARE(w->pos(), place);
    QCOMPARE(w->size(), size.isValid() ? size : w->sizeHint());
}

// Follows the focus chain from the client's name for 17 stops and compares the names met. The
// order is not that of the places on screen: the fault comes after the kit although it stands
// above it, and OK and cancel come before the warranty boxes.
void EditIssueDialogTest::tabOrderAsDesigned() {
    Fixture f;
    EditIssueDialog& d = f.dialog;
    d.show();
    QStringList walked;
    QWidget* w = d.clientNameEdit;
    for (int i = 0; i < 17; ++i) {
        walked << nameOf(w);
        // The chain also holds widgets that Tab does not stop at: those that take no focus, such
        // as labels, and those that hand their focus to another widget. The chain is a ring, so
        // the search always comes round to a box that does take focus.
        do
            w = w->nextInFocusChain();
        while (w->focusPolicy() == Qt::NoFocus || w->focusProxy());
    }
    QCOMPARE(walked,
             QStringList({"clientNameEdit", "clientPhoneEdit", "modelEdit", "priceEdit", "kitEdit",
                          "faultEdit", "costEdit", "chargedEdit", "issuedCheck", "okButton",
                          "cancelButton", "clearReadinessButton", "warrantyCountEdit", "readyRadio",
                          "noRepairRadio", "warrantyUnitBox", "worksDoneEdit"}));
    d.hide();
}

void EditIssueDialogTest::emptyRowGivesTheMessageAndNoDialog() {
    Fixture f;
    f.main.refreshGrid();
    // A row far beyond the empty register. The load must take the row from the grid's selection,
    // which brings CurrentRow back to 1, and must find it empty there.
    f.main.CurrentRow = 7;
    f.dialog.loadAndShow();
    // The whole list of calls is compared, so this also shows that no modal dialog was started
    // after the message.
    QCOMPARE(f.ui.calls, QStringList{"message: Данное поле-пустое!"});
    QCOMPARE(f.main.CurrentRow, 1);
}

void EditIssueDialogTest::loadsTheBottomRowOfTheSelection() {
    Fixture f;
    f.addRow(receipt("1"));
    // These cells differ from those of receipts 1 and 3, so loading the wrong row shows up in the
    // comparison.
    QStringList second = receipt("2");
    second[ColClient] = "Сидоров";
    second[ColCost] = "300";
    second[ColCharged] = "900";
    second[ColWorksDone] = "замена шлейфа";
    second[ColKit] = "ТА";
    f.addRow(second);
    f.addRow(receipt("3"));
    ReceiptGrid& grid = f.main.grid();
    // Model rows count from 0 and receipts from 1, so rows 0 and 1 select receipts 1 and 2, and
    // the bottom one is receipt 2. The dialog is started directly below because open() may select
    // a single row and so undo this selection.
    grid.selectionModel()->select(
        QItemSelection(f.main.table().index(0, 0), f.main.table().index(1, 0)),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QStringList shown;
    // The texts are collected while the dialog is up and compared after it has closed, so a
    // mismatch ends the test itself and not just this hook.
    f.ui.onModal = [&](QDialog&) {
        EditIssueDialog& d = f.dialog;
        for (QLineEdit* e : {d.clientNameEdit, d.clientPhoneEdit, d.modelEdit, d.faultEdit,
                             d.priceEdit, d.kitEdit, d.costEdit, d.chargedEdit, d.worksDoneEdit})
            shown << e->text();
        return 0;
    };
    f.dialog.loadAndShow();
    QCOMPARE(f.main.CurrentRow, 2);
    QCOMPARE(shown, QStringList({"Сидоров", "8-900-1", "Nokia 3310", "вода", "500", "ТА", "300",
                                 "900", "замена шлейфа"}));
    QCOMPARE(f.ui.calls, QStringList{"modal: EditIssueDialog"});
}

// The two "was" columns are the state of the radio buttons before the load. "-", "OK" and "X" set
// both buttons whatever they showed; an empty or unknown mark leaves them alone. The comparison is
// exact, so "ok" in small letters counts as unknown.
void EditIssueDialogTest::readinessFollowsTheMark_data() {
    QTest::addColumn<QString>("mark");
    QTest::addColumn<bool>("wasReady");
    QTest::addColumn<bool>("wasNoRepair");
    QTest::addColumn<bool>("ready");
    QTest::addColumn<bool>("noRepair");
    QTest::newRow("- clears") << "-" << true << false << false << false;
    QTest::newRow("OK sets ready") << "OK" << false << true << true << false;
    QTest::newRow("X sets no repair") << "X" << true << false << false << true;
    QTest::newRow("empty keeps ready") << "" << true << false << true << false;
    QTest::newRow("empty keeps no repair") << "" << false << true << false << true;
    QTest::newRow("other keeps clear") << "ok" << false << false << false << false;
}

void EditIssueDialogTest::readinessFollowsTheMark() {
    QFETCH(QString, mark);
    QFETCH(bool, wasReady);
    QFETCH(bool, wasNoRepair);
    QFETCH(bool, ready);
    QFETCH(bool, noRepair);
    Fixture f;
    QStringList cells = receipt("1");
    cells[ColReady] = mark;
    f.addRow(cells);
    // Set before open(), to stand for what an earlier receipt left in the dialog.
    f.dialog.readyRadio->setChecked(wasReady);
    f.dialog.noRepairRadio->setChecked(wasNoRepair);
    f.open(1, [&] {
        QCOMPARE(f.dialog.readyRadio->isChecked(), ready);
        QCOMPARE(f.dialog.noRepairRadio->isChecked(), noRepair);
        f.ok();
    });
    // OK writes the buttons, not the mark that was loaded. An empty mark with the ready button
    // carried over is therefore saved as "OK", and the unknown "ok" with both buttons clear
    // becomes "-".
    QCOMPARE(f.main.cell(ColReady, 1), ready ? "OK" : noRepair ? "X" : "-");
}

// A click cannot switch off a radio button that is on, so the small button is the way back to
// neither. After it the two buttons must still work and exclude each other, which is why both are
// clicked before the second clearing.
void EditIssueDialogTest::smallCancelClearsTheReadiness() {
    Fixture f;
    QStringList cells = receipt("1");
    cells[ColReady] = "OK";
    f.addRow(cells);
    f.open(1, [&] {
        QVERIFY(f.dialog.readyRadio->isChecked());
        QTest::mouseClick(f.dialog.clearReadinessButton, Qt::LeftButton);
        QVERIFY(!f.dialog.readyRadio->isChecked() && !f.dialog.noRepairRadio->isChecked());
        QTest::mouseClick(f.dialog.noRepairRadio, Qt::LeftButton);
        QVERIFY(f.dialog.noRepairRadio->isChecked() && !f.dialog.readyRadio->isChecked());
        QTest::mouseClick(f.dialog.readyRadio, Qt::LeftButton);
        QVERIFY(f.dialog.readyRadio->isChecked() && !f.dialog.noRepairRadio->isChecked());
        QTest::mouseClick(f.dialog.clearReadinessButton, Qt::LeftButton);
        f.ok();
    });
    QCOMPARE(f.main.cell(ColReady, 1), QStringLiteral("-"));
}

void EditIssueDialogTest::warrantyCountTakesOnlyDigits() {
    Fixture f;
    QLineEdit* count = f.dialog.warrantyCountEdit;
    // Only the digits get through, one key at a time: a, the signs, the blank and the letter are
    // dropped and 1, 2 and 3 remain.
    typeText(count, QStringLiteral("1a-.2 б+3"));
    QCOMPARE(count->text(), QStringLiteral("123"));
    // Control characters arrive as the text of a key event without a known key. None may enter the
    // box, yet Backspace just below must still delete, so the filter may not swallow every key.
    for (const char* control : {"\x01", "\t", "\r\n"})
        QTest::sendKeyEvent(QTest::Click, count, Qt::Key_unknown, QString::fromLatin1(control),
                            Qt::NoModifier);
    QCOMPARE(count->text(), QStringLiteral("123"));
    QTest::keyClick(count, Qt::Key_Backspace);
    QCOMPARE(count->text(), QStringLiteral("12"));
    // A paste is filtered and not refused: 4, 5 and 6 go in after the 12 that is left.
    pasteInto(count, QStringLiteral(" 4-5x\t6"));
    QCOMPARE(count->text(), QStringLiteral("12456"));
    // Other boxes take any text.
    typeText(f.dialog.costEdit, QStringLiteral("1 500,50 грн"));
    QCOMPARE(f.dialog.costEdit->text(), QStringLiteral("1 500,50 грн"));
}

// One dialog object serves both receipts. Cancel keeps the first receipt's row as it was but does
// not reset the warranty boxes, and loading a receipt that is not issued leaves them alone, so 3
// months is still there for the second one.
void EditIssueDialogTest::warrantyBoxesCarryOverForReceiptsNotIssued() {
    Fixture f;
    f.addRow(receipt("1"));
    f.addRow(receipt("2"));
    f.open(1, [&] {
        typeText(f.dialog.warrantyCountEdit, QStringLiteral("3"));
        pickItem(f.dialog.warrantyUnitBox, 1);
        QTest::mouseClick(f.dialog.cancelButton, Qt::LeftButton);
    });
    f.open(2, [&] {
        QCOMPARE(f.dialog.warrantyCountEdit->text(), QStringLiteral("3"));
        QCOMPARE(f.dialog.warrantyUnitBox->currentText(), QStringLiteral("месяцев"));
        QCOMPARE(f.dialog.warrantyUnitBox->itemIndex(), 1);
    });
}

// The saved period is split into a count and a unit. Any form of a known unit picks its list
// entry, so "1 год" gives 1 and entry 2, "лет". An unknown word goes into the box as typed, with
// -1 for no entry, and an empty period picks the entry without warranty.
void EditIssueDialogTest::issuedReceiptOpensWithItsOwnWarranty_data() {
    QTest::addColumn<QString>("warranty");
    QTest::addColumn<QString>("count");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("unit");
    QTest::newRow("months") << "6 месяцев"
                            << "6" << 1 << "месяцев";
    QTest::newRow("one year") << "1 год"
                              << "1" << 2 << "лет";
    QTest::newRow("days") << "21 день"
                          << "21" << 0 << "дней";
    QTest::newRow("typed unit") << "2 недели"
                                << "2" << -1 << "недели";
    QTest::newRow("no warranty") << ""
                                 << "" << 3 << "<без гарантии>";
}

void EditIssueDialogTest::issuedReceiptOpensWithItsOwnWarranty() {
    QFETCH(QString, warranty);
    QFETCH(QString, count);
    QFETCH(int, item);
    QFETCH(QString, unit);
    Fixture f;
    QStringList cells = receipt("1");
    cells[ColIssued] = "30.11.2026";
    cells[ColWarranty] = warranty;
    f.addRow(cells);
    // Leftovers that no row expects together: 99 days. An issued receipt has to replace both, even
    // when its own period is empty.
    f.dialog.warrantyCountEdit->setText(QStringLiteral("99"));
    f.dialog.warrantyUnitBox->selectItem(0);
    f.open(1, [&] {
        QVERIFY(f.dialog.issuedCheck->isChecked());
        QCOMPARE(f.dialog.warrantyCountEdit->text(), count);
        QCOMPARE(f.dialog.warrantyUnitBox->itemIndex(), item);
        QCOMPARE(f.dialog.warrantyUnitBox->currentText(), unit);
        f.ok();
    });
    // Unchanged, the receipt keeps its issue: same date, same period (a typed unit keeps
    // its count, as it gives no word).
    QCOMPARE(f.main.cell(ColIssued, 1), QStringLiteral("30.11.2026"));
    // For "2 недели" the saved text is "2 ", with the blank that stands between count and word
    // still there.
    QCOMPARE(f.main.cell(ColWarranty, 1), item == -1 ? count + " " : warranty);
}

// Edits the second of two receipts, so that a write to the wrong row shows in the first.
// Everything goes in by keys and clicks, as a user would do it.
void EditIssueDialogTest::okWritesTheRowBackAndOffersTheCard() {
    Fixture f;
    f.addRow(receipt("1"));
    f.addRow(receipt("2"));
    EditIssueDialog& d = f.dialog;
    f.open(2, [&] {
        QVERIFY(!d.issuedCheck->isChecked());
        const QList<QPair<QLineEdit*, QString>> entries = {{d.clientNameEdit, "Петров Пётр"},
                                                           {d.clientPhoneEdit, "8-911"},
                                                           {d.modelEdit, "Nokia 3310i"},
                                                           {d.faultEdit, "вода, кнопки"},
                                                           {d.priceEdit, "700"},
                                                           {d.kitEdit, "ТА;Зар"},
                                                           {d.costEdit, "250"},
                                                           {d.chargedEdit, "800"},
                                                           {d.worksDoneEdit, "чистка платы"}};
        for (const auto& [box, text] : entries) {
            // Typing adds to the loaded text, so the box is emptied first.
            box->clear();
            typeText(box, text);
        }
        QTest::mouseClick(d.readyRadio, Qt::LeftButton);
        QTest::mouseClick(d.issuedCheck, Qt::LeftButton);
        typeText(d.warrantyCountEdit, QStringLiteral("12"));
        pickItem(d.warrantyUnitBox, 1);
        f.ok();
        QVERIFY(!d.isVisible());
    });
    // The cells not edited here, such as "35-12", "BL-5C", the date 01.12.2026 and the "+", must
    // come through unchanged. The period is joined from the count box and the unit: 12 and
    // "месяцев".
    const QStringList written = {"2",          "Петров Пётр",  "8-911",      "Nokia 3310i", "35-12",
                                 "BL-5C",      "вода, кнопки", "01.12.2026", "700",         Today,
                                 "OK",         "ТА;Зар",       "250",        "800",         "+",
                                 "12 месяцев", "чистка платы"};
    QCOMPARE(f.row(2), written);
    QCOMPARE(f.row(1), receipt("1"));
    QCOMPARE(f.offers.size(), 1);
    // The card is offered over the still loaded dialog, after the row has been written.
    QCOMPARE(f.offers[0].count, QStringLiteral("12"));
    QCOMPARE(f.offers[0].unit, QStringLiteral("месяцев"));
    QCOMPARE(f.offers[0].works, QStringLiteral("чистка платы"));
    QCOMPARE(f.offers[0].rowThen, written);
    QVERIFY(f.offers[0].dialogOpen);
}

// Each row gives the boxes' contents and the period and card that OK should produce. Choosing no
// warranty drops the count and offers no card, while an empty count gives an empty period but
// still offers one. A unit typed by hand gives its word only if it is a known one: "лет" does,
// "недели" does not.
void EditIssueDialogTest::issuing_data() {
    QTest::addColumn<bool>("issue");
    QTest::addColumn<QString>("count");
    QTest::addColumn<int>("pick"); // -1: type the unit instead
    QTest::addColumn<QString>("typedUnit");
    QTest::addColumn<QString>("warranty");
    QTest::addColumn<bool>("card");
    QTest::newRow("12 months") << true << "12" << 1 << ""
                               << "12 месяцев" << true;
    QTest::newRow("without warranty") << true << "12" << 3 << ""
                                      << "" << false;
    QTest::newRow("empty count") << true << "" << 0 << ""
                                 << "" << true;
    QTest::newRow("typed unit") << true << "2" << -1 << "недели"
                                << "2 " << true;
    QTest::newRow("typed unit word") << true << "5" << -1 << "лет"
                                     << "5 лет" << true;
    QTest::newRow("45 days") << true << "45" << 0 << ""
                             << "45 дней" << true;
    QTest::newRow("13 months") << true << "13" << 1 << ""
                               << "13 месяцев" << true;
    QTest::newRow("0 years") << true << "0" << 2 << ""
                             << "0 лет" << true;
    // The count is saved as typed, leading zeros included; only the choice of the word treats it
    // as a number.
    QTest::newRow("007 days") << true << "007" << 0 << ""
                              << "007 дней" << true;
    // The word follows the number as Russian grammar asks: 21 ends in 1 and takes "год", not the
    // "лет" of the list. 13 months above keeps "месяцев", because 11 to 14 do not follow their
    // last digit.
    QTest::newRow("21 years") << true << "21" << 2 << ""
                              << "21 год" << true;
    QTest::newRow("not issued") << false << "12" << 1 << ""
                                << "" << false;
}

void EditIssueDialogTest::issuing() {
    QFETCH(bool, issue);
    QFETCH(QString, count);
    QFETCH(int, pick);
    QFETCH(QString, typedUnit);
    QFETCH(QString, warranty);
    QFETCH(bool, card);
    Fixture f;
    f.addRow(receipt("1"));
    f.open(1, [&] {
        f.dialog.issuedCheck->setChecked(issue);
        typeText(f.dialog.warrantyCountEdit, count);
        if (pick >= 0) {
            pickItem(f.dialog.warrantyUnitBox, pick);
        } else {
            // The box starts with the text of its chosen entry, so that has to go before another
            // unit is typed.
            f.dialog.warrantyUnitBox->lineEdit()->clear();
            typeText(f.dialog.warrantyUnitBox, typedUnit);
        }
        f.ok();
    });
    QCOMPARE(f.main.cell(ColWarranty, 1), warranty);
    // The date depends on the tick alone: it is stamped even when there is no warranty and no
    // card.
    QCOMPARE(f.main.cell(ColIssued, 1), issue ? Today : QString());
    QCOMPARE(f.offers.size(), card ? 1 : 0);
    QVERIFY(f.ui.errors().isEmpty());
}

// The count is only digits, so the box accepts it, but it is larger than a 32-bit int can hold.
// The check has to come before the first write: the changed client name must not reach the row
// either, no card is offered, and no base.dat appears.
void EditIssueDialogTest::invalidCountLeavesEverythingUnwritten() {
    Fixture f;
    f.addRow(receipt("1"));
    const QStringList before = f.row(1);
    bool stillOpen = false;
    f.open(1, [&] {
        f.dialog.clientNameEdit->setText(QStringLiteral("другой клиент"));
        f.dialog.issuedCheck->setChecked(true);
        typeText(f.dialog.warrantyCountEdit, QStringLiteral("99999999999"));
        pickItem(f.dialog.warrantyUnitBox, 0);
        f.ok();
        // Read inside the steps, right after the click, since only then does it tell whether OK
        // left the dialog open for a correction.
        stillOpen = f.dialog.isVisible();
        QCOMPARE(f.dialog.clientNameEdit->text(), QStringLiteral("другой клиент"));
        QCOMPARE(f.dialog.warrantyCountEdit->text(), QStringLiteral("99999999999"));
    });
    QVERIFY(stillOpen);
    QCOMPARE(f.ui.errors(), QStringList{"'99999999999' is not a valid integer value."});
    QCOMPARE(f.row(1), before);
    QVERIFY(f.offers.isEmpty());
    QVERIFY(!f.dir.exists(QStringLiteral("base.dat")));
}

// A receipt that already has an issue date keeps it when saved again: 30.11.2026 stays and is not
// replaced by 22.12.2026. The card is offered again all the same, since the receipt is still
// issued with a warranty.
void EditIssueDialogTest::issueDateIsStampedOnce() {
    Fixture f;
    QStringList cells = receipt("1");
    cells[ColIssued] = "30.11.2026";
    cells[ColReady] = "OK";
    cells[ColWarranty] = "6 месяцев";
    f.addRow(cells);
    f.open(1, [&] {
        f.dialog.worksDoneEdit->setText(QStringLiteral("опечатка исправлена"));
        f.ok();
    });
    QCOMPARE(f.main.cell(ColIssued, 1), QStringLiteral("30.11.2026"));
    QCOMPARE(f.main.cell(ColWarranty, 1), QStringLiteral("6 месяцев"));
    QCOMPARE(f.main.cell(ColWorksDone, 1), QStringLiteral("опечатка исправлена"));
    QCOMPARE(f.offers.size(), 1);
}

void EditIssueDialogTest::clearingTheIssueEmptiesDateAndWarranty() {
    Fixture f;
    QStringList cells = receipt("1");
    cells[ColIssued] = "30.11.2026";
    cells[ColWarranty] = "6 месяцев";
    f.addRow(cells);
    f.open(1, [&] {
        // The receipt opens with the box ticked, so one click takes the tick away.
        QTest::mouseClick(f.dialog.issuedCheck, Qt::LeftButton);
        f.ok();
    });
    QCOMPARE(f.main.cell(ColIssued, 1), QString());
    QCOMPARE(f.main.cell(ColWarranty, 1), QString());
    QVERIFY(f.offers.isEmpty());
    // Ticked again later, it is a new issue with today's date.
    f.open(1, [&] {
        f.dialog.issuedCheck->setChecked(true);
        f.ok();
    });
    QCOMPARE(f.main.cell(ColIssued, 1), Today);
}

// Tries both ways out without saving, the cancel button and closing the window, on the same
// receipt. The row is compared once after both, as neither may change it.
void EditIssueDialogTest::cancelAndCloseWriteNothing() {
    Fixture f;
    f.addRow(receipt("1"));
    const QStringList before = f.row(1);
    f.open(1, [&] {
        f.dialog.clientNameEdit->setText(QStringLiteral("x"));
        f.dialog.issuedCheck->setChecked(true);
        QTest::mouseClick(f.dialog.cancelButton, Qt::LeftButton);
        QVERIFY(!f.dialog.isVisible());
    });
    f.open(1, [&] {
        f.dialog.clientNameEdit->setText(QStringLiteral("x"));
        f.dialog.close();
        QVERIFY(!f.dialog.isVisible());
    });
    QCOMPARE(f.row(1), before);
    QVERIFY(f.offers.isEmpty());
}

void EditIssueDialogTest::enterInABoxDoesNothing() {
    Fixture f;
    f.addRow(receipt("1"));
    const QStringList before = f.row(1);
    bool stillOpen = false;
    f.open(1, [&] {
        f.dialog.activateWindow();
        // Keyboard focus works only in the active window, so the test waits for that before it
        // moves the focus from box to box.
        QVERIFY(QTest::qWaitForWindowActive(&f.dialog));
        for (QWidget* box : {static_cast<QWidget*>(f.dialog.warrantyCountEdit),
                             static_cast<QWidget*>(f.dialog.clientNameEdit),
                             static_cast<QWidget*>(f.dialog.issuedCheck)}) {
            box->setFocus();
            // Each box gets a key before Return, so the test also covers a box with fresh input.
            // In the client's name the 1 stays and is saved at the end; the count's 1 has no
            // effect on the row, as the receipt is not issued.
            typeText(box, QStringLiteral("1"));
            QTest::keyClick(box, Qt::Key_Return);
        }
        stillOpen = f.dialog.isVisible();
        f.dialog.okButton->setFocus();
        // Return on the OK button itself does save and close, although the button is not
        // auto-default.
        QTest::keyClick(f.dialog.okButton, Qt::Key_Return);
    });
    QVERIFY(stillOpen);
    QCOMPARE(f.main.cell(ColClient, 1), before[ColClient] + "1");
    QVERIFY(!f.dialog.isVisible());
}

// Types 60 characters into each text box and expects 50 to stay, so that what is seen in the box
// is what the register can hold.
void EditIssueDialogTest::boxesStopAtWhatTheRegisterKeeps() {
    Fixture f;
    EditIssueDialog& d = f.dialog;
    const QString sixty(60, QLatin1Char('5'));
    for (QLineEdit* e : {d.clientNameEdit, d.clientPhoneEdit, d.modelEdit, d.faultEdit, d.priceEdit,
                         d.kitEdit, d.costEdit, d.chargedEdit, d.worksDoneEdit}) {
        typeText(e, sixty);
        QCOMPARE(e->text().size(), 50);
    }
    // The count, a blank and the longest word fit in the 50 characters of ColWarranty.
    typeText(d.warrantyCountEdit, sixty);
    // The count has to leave room for the rest of its cell: 50 less one blank and the 7 letters of
    // "месяцев" leaves 42 digits.
    QCOMPARE(d.warrantyCountEdit->text().size() + 1 + int(QStringLiteral("месяцев").size()), 50);
}

// Looks at what all the tests before it left on screen, so a new test slot belongs above it in the
// class.
void EditIssueDialogTest::noWindowIsLeftOpen() {
    QVERIFY(noWindowLeftOpen());
}

// Widgets need a QApplication, which this macro creates before it runs the tests.
QTEST_MAIN(EditIssueDialogTest)
#include "tst_edit_issue_dialog.moc"
