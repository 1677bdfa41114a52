/*
 * Drives the new-receipt dialog through simulated typing, clicks and focus changes and checks what
 * reaches the main window's register. A fixture builds a fresh main window and dialog, replaces
 * the message boxes, the clock and the print prompt with recorders or fakes, and runs a test's
 * steps from inside the modal call, while the dialog is on screen. Accepted entries are then read
 * back from the main window's cells, with RecordCount and NextReceiptNo showing whether a receipt
 * was taken. Some tests show the dialog directly instead, when they need neither the preparation
 * nor the modal call.
 */
#include "intake/editable_list.h"
#include "intake/new_receipt_dialog.h"
#include "register/main_window.h"
#include "register/receipt_grid.h"
#include "tests/intake/typing.h"
#include "tests/support/fake_clock.h"
#include "tests/support/recording_dialogs.h"
#include "tests/support/work_dir.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {
// Shared by the Enter chain and the "ОК" checks, so both have to show the same wording, down to
// the quoted dash.
const QString PhoneMessage = QStringLiteral(
    "Введите номер телефона клиента! Если у клиента нет контактного номера телефона, "
    "введите в поле символ \"-\"");

// The main window and the dialog as the program makes them, in a directory of their own.
struct Fixture {
    // Declared first so that the directory exists before the main window is built and is still
    // there while the window is destroyed.
    WorkDir dir;
    // Stands before the main window because start-up can already show messages, and those have to
    // land in this recorder.
    RecordingDialogs ui;
    FakeClock clock;
    MainWindow main;
    // Declared after its parent, so it is destroyed before it. A child that goes first takes
    // itself off the parent's list; in the other order the main window would try to delete a
    // member of this struct.
    NewReceiptDialog dialog{main, &main};
    QStringList prompts; // the print prompt's showings, by the dialog's visibility then

    Fixture() {
        ui.calls.clear(); // start-up's own messages belong to the main window's tests
        // Set once the main window is built, so the value stands whatever start-up put there. The
        // received date expected in a written row is this text.
        main.TodayText = QStringLiteral("22.12.2026");
        // Takes the place of the print prompt and notes only whether the dialog was still visible
        // at that moment. That is how the tests tell a prompt shown before closing from one shown
        // after. The action holds this fixture's address, so the fixture has to stay where it was
        // built.
        dialog.setPrintPromptAction([this](QDialog& shownOver) {
            prompts << (shownOver.isVisible() ? "over the open dialog" : "after it closed");
        });
    }
    // The dialog opened by "Новый", with the test's steps run while it is on screen.
    void open(const std::function<void()>& steps) {
        // The steps are copied into the handler, which stays set after open() returns until the
        // next open() replaces it. A QVERIFY or QCOMPARE that fails inside the steps returns from
        // the steps alone: the failure is recorded, but the test function goes on after open().
        // Values needed later must therefore live outside the lambda.
        ui.onModal = [steps](QDialog&) {
            steps();
            return 0;
        };
        // Returns only after the steps have run, so checks written after open() see the state the
        // closed or abandoned dialog left behind.
        dialog.prepareAndShow();
    }
    // Fills just the four boxes that must not be empty. Battery number and price stay out because
    // a receipt is accepted without them, and the two lists keep whatever they show. Preparation
    // empties the boxes, so each opening that needs valid entries has to call this again.
    void fillValid() {
        typeText(dialog.clientNameEdit, QStringLiteral("Петров Пётр"));
        typeText(dialog.clientPhoneEdit, QStringLiteral("8-900-555.12"));
        typeText(dialog.modelEdit, QStringLiteral("3310"));
        typeText(dialog.imeiEdit, QStringLiteral("35-1234"));
    }
    // Cells are addressed column first, then row. Receipts start at row 1, so the first one
    // accepted is row(1).
    QStringList row(int r) const {
        QStringList cells;
        for (int c = 0; c < ColumnCount; ++c)
            cells << main.cell(c, r);
        return cells;
    }
};

// Comparing names instead of pointers makes a failed focus check say which control had the focus,
// and a missing focus widget gives a readable text instead of a crash.
QString nameOf(const QWidget* w) {
    return w ? w->objectName() : QStringLiteral("<none>");
}
} // namespace

// Qt Test runs the private slots in the order they are declared here. The tests that work on the
// dialog each build their own Fixture, so no receipt, number or typed text passes from one to the
// next.
class NewReceiptDialogTest : public QObject {
    Q_OBJECT
private slots:
    void controlsAsDesigned();
    // A slot ending in _data is no test of its own: Qt Test calls it first for its table and then
    // runs the slot of the same name once for each row.
    void controlsAtTheirDesignPlaces_data();
    void controlsAtTheirDesignPlaces();
    void listsAndStartState();
    void tabOrderFollowsTheBoxes();
    void digitBoxesTakeOnlyDigitsDashAndDot_data();
    void digitBoxesTakeOnlyDigitsDashAndDot();
    void otherBoxesTakeEverything();
    void enterChain_data();
    void enterChain();
    void enterInThePriceBoxAcceptsTheReceipt();
    void enterElsewhereAnswersOnlyOnAFocusedButton();
    void manufacturerBoxFollowsItsText();
    void faultBoxFollowsItsSelectedItem();
    void preparationResetsOnlyWhatItShould();
    void preparationOnScreenOnlyRefreshes();
    void checksInOrderWithFocusAndMessage();
    void checkSixShowsTheHiddenFaultBox();
    void completeIntakeWritesTheRowInOrder();
    void handTypedTextsAndKitCodes();
    void twoReceiptsInARow();
    void cancelAndCloseWriteNothing();
    void boxesStopAtWhatTheRegisterKeeps();
    void longerManufacturerNeverCutsTheModel();
    // Has to stay last, since it judges what the tests before it left on screen.
    void noWindowIsLeftOpen();
};

void NewReceiptDialogTest::controlsAsDesigned() {
    Fixture f;
    NewReceiptDialog& d = f.dialog;
    QCOMPARE(d.windowTitle(), QStringLiteral("Новая квитанция"));
    // Pixel sizes and places are checked exactly, so a layout that resized the dialog to its
    // contents would fail here and in the place table.
    QCOMPARE(d.size(), QSize(605, 305));
    QCOMPARE(d.font().family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(d.font().pointSize(), 8);
    QCOMPARE(d.receiptNoLabel->font().family(), QStringLiteral("Palatino Linotype"));
    // These fonts are set in pixels while the dialog's own is set in points. pixelSize() gives -1
    // for a font sized in points, so changing the unit fails the test even if the text looks
    // equally large.
    QCOMPARE(d.receiptNoLabel->font().pixelSize(), 19);
    QVERIFY(d.receiptNoLabel->font().bold() && d.receiptNoLabel->font().italic());
    QCOMPARE(d.receiptNoLabel->palette().color(QPalette::WindowText), QColor(Qt::red));
    QCOMPARE(d.receiptDateLabel->font().family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(d.receiptDateLabel->font().pixelSize(), 19);
    QVERIFY(d.receiptDateLabel->font().bold() && d.receiptDateLabel->font().italic());
    QVERIFY(d.manufacturerBox->font().bold());
    QVERIFY(d.faultBox->font().bold());
    for (QPushButton* b : {d.okButton, d.cancelButton}) {
        QCOMPARE(b->font().family(), QStringLiteral("Times New Roman"));
        QCOMPARE(b->font().pixelSize(), 19);
        QVERIFY(b->font().bold() && b->font().italic());
        QVERIFY(!b->icon().isNull());
        QCOMPARE(b->iconSize(), QSize(24, 24));
        // A push button in a QDialog is autoDefault unless told otherwise, and Enter pressed in a
        // text box could then click it. The Enter chain depends on this being off.
        QVERIFY(!b->autoDefault());
    }
    QCOMPARE(d.okButton->text(), QStringLiteral("ОК"));
    QCOMPARE(d.cancelButton->text(), QStringLiteral("Отмена"));
    QCOMPARE(d.kitPhoneCheck->text(), QStringLiteral("Телефон"));
    QCOMPARE(d.kitBatteryCheck->text(), QStringLiteral("АКБ"));
    QCOMPARE(d.kitChargerCheck->text(), QStringLiteral("Зарядка"));

    struct Labelled {
        QWidget* box;
        QLabel* label;
        QString text;
    };
    // Ties each box to the label that names it. A label's buddy is what links the two for the
    // keyboard and for screen readers, so a label that merely stands beside its box is not enough.
    const QList<Labelled> labelled = {{d.clientNameEdit, d.clientNameLabel, "Ф.И.О."},
                                      {d.clientPhoneEdit, d.clientPhoneLabel, "Контактный телефон"},
                                      {d.manufacturerBox, d.manufacturerLabel, "Производитель"},
                                      {d.modelEdit, d.modelLabel, "Модель"},
                                      {d.imeiEdit, d.imeiLabel, "IMEI"},
                                      {d.batteryNoEdit, d.batteryNoLabel, "№ АКБ"},
                                      {d.faultBox, d.faultLabel, "Неисправность"},
                                      {d.priceEdit, d.priceLabel, "Ориентировочная\nцена"}};
    // Collected from all labels in the dialog, not just the listed ones, so that a label wrongly
    // tied to one of the two hand-typed boxes is found as well.
    QMap<QWidget*, QString> buddies;
    for (QLabel* l : d.findChildren<QLabel*>())
        if (l->buddy())
            buddies[l->buddy()] = l->text();
    for (const auto& [box, label, text] : labelled) {
        QCOMPARE(buddies.value(box), text);
        QCOMPARE(label->buddy(), box);
    }
    // The two hand-typed boxes have no label of their own and carry an accessible name instead;
    // without it a screen reader would have nothing to announce.
    QVERIFY(!buddies.contains(d.otherManufacturerEdit));
    QVERIFY(!buddies.contains(d.otherFaultEdit));
    QCOMPARE(d.otherManufacturerEdit->accessibleName(), QStringLiteral("Другой производитель"));
    QCOMPARE(d.otherFaultEdit->accessibleName(), QStringLiteral("Другая неисправность"));
    // The tables in this test name controls by object name, so a lookup by name has to give the
    // very widget the member points to.
    for (QWidget* w :
         {static_cast<QWidget*>(d.receiptNoLabel), static_cast<QWidget*>(d.clientNameEdit),
          static_cast<QWidget*>(d.faultBox), static_cast<QWidget*>(d.cancelButton)})
        QCOMPARE(d.findChild<QWidget*>(w->objectName()), w);
}

// Places within the group box or the dialog; no size: the label is as large as its text.
void NewReceiptDialogTest::controlsAtTheirDesignPlaces_data() {
    // The places are relative to the parent, so controls in different group boxes can share one:
    // the name, manufacturer and fault labels all stand at (10, 24).
    QTest::addColumn<QString>("control");
    QTest::addColumn<QPoint>("place");
    QTest::addColumn<QSize>("size");
    // A default QSize is -1 by -1 and so not valid, which the test takes as "use the size hint". A
    // QSize(0, 0) would count as valid and be compared literally.
    const QSize text;
    QTest::newRow("receipt number") << "receiptNoLabel" << QPoint(16, 6) << text;
    QTest::newRow("receipt date") << "receiptDateLabel" << QPoint(312, 6) << text;
    QTest::newRow("client group") << "clientGroup" << QPoint(8, 34) << QSize(289, 76);
    QTest::newRow("name") << "clientNameEdit" << QPoint(120, 20) << QSize(160, 21);
    QTest::newRow("name label") << "clientNameLabel" << QPoint(10, 24) << text;
    QTest::newRow("phone") << "clientPhoneEdit" << QPoint(120, 46) << QSize(160, 21);
    QTest::newRow("phone label") << "clientPhoneLabel" << QPoint(10, 50) << text;
    QTest::newRow("phone group") << "phoneGroup" << QPoint(8, 114) << QSize(289, 183);
    QTest::newRow("manufacturer") << "manufacturerBox" << QPoint(120, 20) << QSize(160, 21);
    QTest::newRow("manufacturer label") << "manufacturerLabel" << QPoint(10, 24) << text;
    QTest::newRow("other manufacturer")
        << "otherManufacturerEdit" << QPoint(120, 44) << QSize(160, 21);
    QTest::newRow("model") << "modelEdit" << QPoint(120, 74) << QSize(160, 21);
    QTest::newRow("model label") << "modelLabel" << QPoint(10, 78) << text;
    QTest::newRow("IMEI") << "imeiEdit" << QPoint(120, 100) << QSize(160, 21);
    QTest::newRow("IMEI label") << "imeiLabel" << QPoint(10, 104) << text;
    QTest::newRow("battery") << "batteryNoEdit" << QPoint(120, 126) << QSize(160, 21);
    QTest::newRow("battery label") << "batteryNoLabel" << QPoint(10, 130) << text;
    QTest::newRow("repair group") << "repairGroup" << QPoint(305, 34) << QSize(292, 183);
    QTest::newRow("fault") << "faultBox" << QPoint(112, 20) << QSize(170, 21);
    QTest::newRow("fault label") << "faultLabel" << QPoint(10, 24) << text;
    QTest::newRow("other fault") << "otherFaultEdit" << QPoint(112, 44) << QSize(170, 21);
    QTest::newRow("price") << "priceEdit" << QPoint(112, 76) << QSize(73, 21);
    QTest::newRow("price label") << "priceLabel" << QPoint(10, 72) << text;
    // Unlike the other labels in the table this one has a fixed size. Its text is empty at the
    // start, so a size taken from the text would say little.
    QTest::newRow("currency") << "currencyLabel" << QPoint(192, 80) << QSize(90, 16);
    QTest::newRow("kit phone") << "kitPhoneCheck" << QPoint(112, 110) << QSize(170, 17);
    QTest::newRow("kit battery") << "kitBatteryCheck" << QPoint(112, 132) << QSize(170, 17);
    QTest::newRow("kit charger") << "kitChargerCheck" << QPoint(112, 154) << QSize(170, 17);
    QTest::newRow("OK") << "okButton" << QPoint(313, 240) << QSize(136, 41);
    QTest::newRow("cancel") << "cancelButton" << QPoint(459, 240) << QSize(136, 41);
}

void NewReceiptDialogTest::controlsAtTheirDesignPlaces() {
    QFETCH(QString, control);
    QFETCH(QPoint, place);
    QFETCH(QSize, size);
    Fixture f;
    f.open([] {}); // the receipt's number and date get their texts as the dialog opens
    auto* w = f.dialog.findChild<QWidget*>(control);
    QVERIFY(w);
    QCOMPARE(w->pos(), place);
    // For labels the expected size is computed from the current text and font, so the table needs
    // no pixel widths that depend on the fonts installed.
    QCOMPARE(w->size(), size.isValid() ? size : w->sizeHint());
}

void NewReceiptDialogTest::listsAndStartState() {
    Fixture f;
    NewReceiptDialog& d = f.dialog;
    // The last entry of each list is the one that calls for a hand-typed text: index 14 of 15 for
    // the manufacturer and 13 of 14 for the fault. Other tests pick these by number, so a list
    // that grows or is reordered has to be followed there.
    QCOMPARE(d.manufacturerBox->count(), 15);
    QCOMPARE(d.manufacturerBox->itemText(0), QStringLiteral("Nokia"));
    QCOMPARE(d.manufacturerBox->itemText(14), QStringLiteral("другой"));
    QCOMPARE(d.faultBox->count(), 14);
    QCOMPARE(d.faultBox->itemText(0), QStringLiteral("не вкл."));
    QCOMPARE(d.faultBox->itemText(13), QStringLiteral("другое"));
    QCOMPARE(d.manufacturerBox->itemIndex(), 0);
    QCOMPARE(d.manufacturerBox->currentText(), QStringLiteral("Nokia"));
    QCOMPARE(d.faultBox->itemIndex(), 0);
    QCOMPARE(d.faultBox->currentText(), QStringLiteral("не вкл."));
    QVERIFY(d.otherManufacturerEdit->isHidden());
    QVERIFY(d.otherFaultEdit->isHidden());
    QVERIFY(d.kitPhoneCheck->isChecked());
    QVERIFY(d.kitBatteryCheck->isChecked());
    QVERIFY(!d.kitChargerCheck->isChecked());
    QVERIFY(d.currencyLabel->text().isEmpty());
    // Checked without opening the dialog: the main window must hold the currency label as soon as
    // the dialog is constructed.
    QCOMPARE(f.main.attached.currencyLabel, d.currencyLabel);
}

void NewReceiptDialogTest::tabOrderFollowsTheBoxes() {
    Fixture f;
    NewReceiptDialog& d = f.dialog;
    // Both hand-typed boxes start hidden and the walk below skips hidden widgets, so they are
    // shown to get their place in the order checked too.
    d.otherManufacturerEdit->show();
    d.otherFaultEdit->show();
    d.show();
    const QList<QWidget*> order = {
        d.clientNameEdit,  d.clientPhoneEdit, d.manufacturerBox, d.otherManufacturerEdit,
        d.modelEdit,       d.imeiEdit,        d.batteryNoEdit,   d.faultBox,
        d.otherFaultEdit,  d.priceEdit,       d.kitPhoneCheck,   d.kitBatteryCheck,
        d.kitChargerCheck, d.okButton,        d.cancelButton};
    QStringList walked;
    QWidget* w = d.clientNameEdit;
    // Takes exactly as many stops as are expected. The focus chain is a ring, so without this
    // bound the walk would start over at the name box.
    for (qsizetype i = 0; i < order.size(); ++i) {
        walked << nameOf(w);
        // The raw chain also holds widgets the Tab key does not stop at: those that take no focus,
        // hidden ones, and those that pass their focus on by a proxy, such as the line edit inside
        // an editable combo box. Counting that line edit would list a combo box twice.
        do
            w = w->nextInFocusChain();
        while (w->focusPolicy() == Qt::NoFocus || !w->isVisibleTo(&d) || w->focusProxy());
    }
    QStringList expected;
    for (QWidget* o : order)
        expected << o->objectName();
    QCOMPARE(walked, expected);
    d.hide();
}

void NewReceiptDialogTest::digitBoxesTakeOnlyDigitsDashAndDot_data() {
    QTest::addColumn<QString>("box");
    QTest::newRow("phone") << "clientPhoneEdit";
    QTest::newRow("IMEI") << "imeiEdit";
    QTest::newRow("price") << "priceEdit";
}

void NewReceiptDialogTest::digitBoxesTakeOnlyDigitsDashAndDot() {
    QFETCH(QString, box);
    Fixture f;
    auto* edit = f.dialog.findChild<QLineEdit*>(box);
    QVERIFY(edit);
    typeText(edit, QStringLiteral("1a-Б.2 ,+3"));
    // Of the ten characters typed, the Latin and Cyrillic letters, the blank, the comma and the
    // plus are dropped, leaving 1, -, ., 2 and 3 in the order typed. The filter looks at single
    // characters, not at whether the whole makes a number.
    QCOMPARE(edit->text(), QStringLiteral("1-.23"));
    // Control characters typed never reach the box.
    for (const char* control : {"\x01", "\x08", "\t", "\x1b", "\x7f"})
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString::fromLatin1(control),
                            Qt::NoModifier);
    // The characters were sent with an unknown key code, so they count as text and not as
    // commands. The real Backspace key below must still delete, which shows that the filter does
    // not swallow editing keys.
    QCOMPARE(edit->text(), QStringLiteral("1-.23"));
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(edit->text(), QStringLiteral("1-.2"));
    // Pasted text is filtered the same way, wherever the cursor stands.
    edit->setCursorPosition(1);
    // Only 9, 8 and 7 survive from the pasted text. They go in after the leading 1, giving 1, 987,
    // -.2, and the cursor moves from 1 to 4, past the three characters kept and not past the seven
    // pasted.
    pasteInto(edit, QStringLiteral("9x\t8\nй7"));
    QCOMPARE(edit->text(), QStringLiteral("1987-.2"));
    QCOMPARE(edit->cursorPosition(), 4);
    edit->selectAll();
    pasteInto(edit, QStringLiteral("abc"));
    // Nothing of "abc" passes the filter, yet the paste still replaces the selection, so the box
    // ends up empty and does not keep its old text.
    QCOMPARE(edit->text(), QString());
}

void NewReceiptDialogTest::otherBoxesTakeEverything() {
    Fixture f;
    // Two of these boxes are hidden at this point. The keys are sent straight to the widget, so
    // they need not be visible to be typed into.
    for (QLineEdit* edit : {f.dialog.clientNameEdit, f.dialog.otherManufacturerEdit,
                            f.dialog.modelEdit, f.dialog.batteryNoEdit, f.dialog.otherFaultEdit}) {
        typeText(edit, QStringLiteral("Ab 1-.Ж"));
        QCOMPARE(edit->text(), QStringLiteral("Ab 1-.Ж"));
    }
}

void NewReceiptDialogTest::enterChain_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("filled");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("message");
    // An empty message stands for "none shown". Where a box refuses, the focus column names the
    // box itself, because Enter must leave the cursor where the text is missing.
    QTest::newRow("name filled") << "clientNameEdit" << true << "clientPhoneEdit"
                                 << "";
    QTest::newRow("name empty") << "clientNameEdit" << false << "clientNameEdit"
                                << "Введите Ф.И.О.";
    QTest::newRow("phone filled") << "clientPhoneEdit" << true << "manufacturerBox"
                                  << "";
    QTest::newRow("phone empty") << "clientPhoneEdit" << false << "clientPhoneEdit" << PhoneMessage;
    // The hand-typed box is visible during the test, yet Enter in the list goes straight to the
    // model because the list shows a listed maker. The fault list passes over its own hand-typed
    // box in the same way.
    QTest::newRow("manufacturer list") << "manufacturerBox" << true << "modelEdit"
                                       << "";
    QTest::newRow("hand-typed manufacturer filled")
        << "otherManufacturerEdit" << true << "modelEdit"
        << "";
    QTest::newRow("hand-typed manufacturer empty")
        << "otherManufacturerEdit" << false << "otherManufacturerEdit"
        << "Введите производителя телефона";
    QTest::newRow("model filled") << "modelEdit" << true << "imeiEdit"
                                  << "";
    QTest::newRow("model empty") << "modelEdit" << false << "modelEdit"
                                 << "Введите модель телефона";
    QTest::newRow("IMEI filled") << "imeiEdit" << true << "batteryNoEdit"
                                 << "";
    QTest::newRow("IMEI empty") << "imeiEdit" << false << "imeiEdit"
                                << "Введите IMEI";
    QTest::newRow("battery filled") << "batteryNoEdit" << true << "faultBox"
                                    << "";
    // The battery number may stay empty, so both of its rows move on without a message. The price
    // box has no row here because Enter in it accepts the receipt, which has a test of its own.
    QTest::newRow("battery empty") << "batteryNoEdit" << false << "faultBox"
                                   << "";
    QTest::newRow("fault list") << "faultBox" << true << "priceEdit"
                                << "";
    QTest::newRow("hand-typed fault filled") << "otherFaultEdit" << true << "priceEdit"
                                             << "";
    QTest::newRow("hand-typed fault empty") << "otherFaultEdit" << false << "otherFaultEdit"
                                            << "Введите неисправность";
}

void NewReceiptDialogTest::enterChain() {
    QFETCH(QString, box);
    QFETCH(bool, filled);
    QFETCH(QString, focus);
    QFETCH(QString, message);
    Fixture f;
    NewReceiptDialog& d = f.dialog;
    d.otherManufacturerEdit->show();
    d.otherFaultEdit->show();
    // Shown directly and not through open(): nothing is prepared and no modal call is made, so the
    // test can work on the dialog from its own body.
    d.show();
    auto* w = d.findChild<QWidget*>(box);
    w->setFocus();
    // The cast gives null for the two lists, so "filled" means nothing in their rows. A "1" is
    // typed because the phone and IMEI boxes would drop a letter and stay empty.
    if (auto* edit = qobject_cast<QLineEdit*>(w); edit && filled)
        typeText(edit, QStringLiteral("1"));
    pressEnter(w);
    // The dialog's own focusWidget() remembers the child last given the focus even when the window
    // is not active, so no wait for activation is needed here.
    QCOMPARE(nameOf(d.focusWidget()), focus);
    QCOMPARE(f.ui.messages(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(f.main.RecordCount, 0);
    d.hide();
}

void NewReceiptDialogTest::enterInThePriceBoxAcceptsTheReceipt() {
    Fixture f;
    // The price itself is left empty: it is optional, and the cell must then be empty as well, not
    // hold a zero.
    f.open([&] {
        f.fillValid();
        pressEnter(f.dialog.priceEdit);
        QVERIFY(!f.dialog.isVisible());
    });
    QCOMPARE(f.main.RecordCount, 1);
    QCOMPARE(f.main.cell(ColEstimate, 1), QString());
    QCOMPARE(f.ui.messages(), QStringList());
    // The prompt must come up while the dialog is still visible, and the dialog must be gone by
    // the time the key press returns, as the check inside the steps shows.
    QCOMPARE(f.prompts, QStringList{"over the open dialog"});
}

void NewReceiptDialogTest::enterElsewhereAnswersOnlyOnAFocusedButton() {
    Fixture f;
    f.open([&] {
        f.fillValid();
        // Key events for a focused button need the dialog to be the active window, and activation
        // is not immediate on every platform, hence the wait.
        f.dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.dialog));
        // No default button: Enter on a check box neither accepts nor cancels.
        f.dialog.kitChargerCheck->setFocus();
        QTest::keyClick(f.dialog.kitChargerCheck, Qt::Key_Return);
        QVERIFY(f.dialog.isVisible());
        QCOMPARE(f.main.RecordCount, 0);
        f.dialog.cancelButton->setFocus();
        QTest::keyClick(f.dialog.cancelButton, Qt::Key_Return);
        QVERIFY(!f.dialog.isVisible());
    });
    QCOMPARE(f.main.RecordCount, 0);
    f.open([&] {
        f.fillValid();
        f.dialog.okButton->setFocus();
        // Return and the keypad's Enter are different key codes in Qt. Cancel was answered with
        // the first and "ОК" is with the second, so both are covered.
        QTest::keyClick(f.dialog.okButton, Qt::Key_Enter);
    });
    QCOMPARE(f.main.RecordCount, 1);
}

void NewReceiptDialogTest::manufacturerBoxFollowsItsText() {
    Fixture f;
    NewReceiptDialog& d = f.dialog;
    d.show();
    // Picking entry 14 must both show the hand-typed box and move the focus there, so the user can
    // go on typing at once.
    pickItem(d.manufacturerBox, 14);
    QVERIFY(d.otherManufacturerEdit->isVisible());
    QCOMPARE(nameOf(d.focusWidget()), QStringLiteral("otherManufacturerEdit"));
    pickItem(d.manufacturerBox, 3);
    QVERIFY(d.otherManufacturerEdit->isHidden());
    // The text counts: typing the word opens the box as picking it does.
    d.manufacturerBox->lineEdit()->clear();
    typeText(d.manufacturerBox, QStringLiteral("друго"));
    QVERIFY(d.otherManufacturerEdit->isHidden());
    typeText(d.manufacturerBox, QStringLiteral("й"));
    QVERIFY(d.otherManufacturerEdit->isVisible());
    QCOMPARE(nameOf(d.focusWidget()), QStringLiteral("otherManufacturerEdit"));
    // One character more makes the text "другой!", which is no longer the word, so the box closes
    // again. The key goes to the list although the focus has already moved to the hand-typed box.
    typeText(d.manufacturerBox, QStringLiteral("!"));
    QVERIFY(d.otherManufacturerEdit->isHidden());
    d.hide();
}

void NewReceiptDialogTest::faultBoxFollowsItsSelectedItem() {
    Fixture f;
    NewReceiptDialog& d = f.dialog;
    d.show();
    // Here the selected item decides, not the text as with the manufacturer. Entry 13 opens the
    // box; the same word typed by hand does not.
    pickItem(d.faultBox, 13);
    QVERIFY(d.otherFaultEdit->isVisible());
    QCOMPARE(nameOf(d.focusWidget()), QStringLiteral("otherFaultEdit"));
    pickItem(d.faultBox, 1);
    QVERIFY(d.otherFaultEdit->isHidden());
    // Typed, the word selects no item, and the box stays hidden also after focus moves on.
    d.activateWindow();
    // Real focus events are sent only in an active window, and hasFocus() is true only there.
    // Without the wait the step that leaves the list would test nothing.
    QVERIFY(QTest::qWaitForWindowActive(&d));
    d.faultBox->setFocus();
    QVERIFY(d.faultBox->hasFocus());
    d.faultBox->lineEdit()->clear();
    typeText(d.faultBox, QStringLiteral("другое"));
    QVERIFY(d.otherFaultEdit->isHidden());
    QCOMPARE(d.faultBox->itemIndex(), -1);
    d.priceEdit->setFocus();
    // Leaving the list must not match the typed word to entry 13 behind the user's back: the index
    // stays -1, the box stays hidden and the focus stays on the price.
    QCOMPARE(d.faultBox->itemIndex(), -1);
    QVERIFY(d.otherFaultEdit->isHidden());
    QVERIFY(d.priceEdit->hasFocus());
    QCOMPARE(d.faultBox->currentText(), QStringLiteral("другое"));
    d.hide();
}

void NewReceiptDialogTest::preparationResetsOnlyWhatItShould() {
    Fixture f;
    NewReceiptDialog& d = f.dialog;
    // The clock is set to another day than the fixture's TodayText, so the expected 05.01.2027
    // shows that the date label follows the clock.
    f.clock.set(QDateTime(QDate(2027, 1, 5), QTime(9, 0)));
    f.main.NextReceiptNo = 17;
    d.currencyLabel->setText(QStringLiteral("грн"));
    // This also overwrites the line edits inside the two lists, so the selections have to come
    // after it.
    for (QLineEdit* e : d.findChildren<QLineEdit*>())
        e->setText(QStringLiteral("1"));
    d.manufacturerBox->selectItem(5);
    d.faultBox->selectItem(13);
    // Shown by hand because selectItem() does not open them. That lets the steps below find out
    // whether preparation hides them, which it must not.
    d.otherManufacturerEdit->show();
    d.otherFaultEdit->show();
    d.kitPhoneCheck->setChecked(false);
    d.kitChargerCheck->setChecked(true);
    // Filled while the dialog is up and compared after open(), so a wrong number or date fails the
    // test function itself.
    QString shown;
    f.open([&] {
        shown = d.receiptNoLabel->text() + " | " + d.receiptDateLabel->text();
        for (QLineEdit* e :
             {d.clientNameEdit, d.clientPhoneEdit, d.otherManufacturerEdit, d.modelEdit, d.imeiEdit,
              d.batteryNoEdit, d.otherFaultEdit, d.priceEdit})
            QVERIFY2(e->text().isEmpty(), qPrintable(e->objectName()));
        QCOMPARE(d.manufacturerBox->currentText(), QStringLiteral("Nokia"));
        QCOMPARE(d.manufacturerBox->itemIndex(), 0);
        QCOMPARE(d.faultBox->currentText(), QStringLiteral("не вкл."));
        QCOMPARE(d.faultBox->itemIndex(), 0);
        // The program's own selection runs no change handling.
        QVERIFY(d.otherManufacturerEdit->isVisible());
        QVERIFY(d.otherFaultEdit->isVisible());
        QVERIFY(!d.kitPhoneCheck->isChecked());
        QVERIFY(d.kitBatteryCheck->isChecked());
        QVERIFY(d.kitChargerCheck->isChecked());
        // Preparation leaves the currency and the kit marks alone, so they carry over from one
        // receipt to the next.
        QCOMPARE(d.currencyLabel->text(), QStringLiteral("грн"));
    });
    QCOMPARE(shown, QStringLiteral("Квитанция №17 | от 05.01.2027"));
    QCOMPARE(f.ui.calls, QStringList{"modal: NewReceiptDialog"});
}

void NewReceiptDialogTest::preparationOnScreenOnlyRefreshes() {
    Fixture f;
    f.open([&] {
        typeText(f.dialog.clientNameEdit, QStringLiteral("Иванов"));
        f.main.NextReceiptNo = 40;
        // Called from within the modal run. If it opened the dialog a second time, the handler
        // would run these same steps again, each time one level deeper; the single "modal" entry
        // checked below rules that out.
        f.dialog.prepareAndShow();
        QVERIFY(f.dialog.clientNameEdit->text().isEmpty());
        QCOMPARE(f.dialog.receiptNoLabel->text(), QStringLiteral("Квитанция №40"));
    });
    QCOMPARE(f.ui.calls, QStringList{"modal: NewReceiptDialog"});
}

void NewReceiptDialogTest::checksInOrderWithFocusAndMessage() {
    Fixture f;
    NewReceiptDialog& d = f.dialog;
    f.open([&] {
        // Both "other" entries are picked so that all six checks have something to refuse. With
        // listed entries the manufacturer and fault checks would have nothing to ask for.
        pickItem(d.manufacturerBox, 14);
        pickItem(d.faultBox, 13);
        // The order of this list is the order of the checks. Each round expects the complaint
        // about the first box still empty, then fills that box, so the next click gets one check
        // further.
        const QList<QPair<QLineEdit*, QString>> steps = {
            {d.clientNameEdit, "Введите Ф.И.О."},
            {d.clientPhoneEdit, PhoneMessage},
            {d.otherManufacturerEdit, "Введите производителя телефона"},
            {d.modelEdit, "Введите модель телефона"},
            {d.imeiEdit, "Введите IMEI"},
            {d.otherFaultEdit, "Введите неисправность"},
        };
        for (const auto& [box, message] : steps) {
            // The focus is put back on "ОК" first, so finding it on the faulty box proves that the
            // refusal moved it there.
            d.okButton->setFocus();
            f.ui.calls.clear();
            QTest::mouseClick(d.okButton, Qt::LeftButton);
            // The whole record is compared, not just the messages, so a second message or any
            // other recorded call in the same round would fail too.
            QCOMPARE(f.ui.calls, QStringList{"message: " + message});
            QCOMPARE(nameOf(d.focusWidget()), box->objectName());
            QCOMPARE(f.main.RecordCount, 0);
            QVERIFY(d.isVisible());
            // The phone gets the lone dash that its message offers as a way out. In the IMEI box
            // the filter drops the x of "x1" and keeps the 1, which is enough to count as filled.
            typeText(box, box == d.clientPhoneEdit ? QStringLiteral("-") : QStringLiteral("x1"));
        }
        f.ui.calls.clear();
        QTest::mouseClick(d.okButton, Qt::LeftButton);
        QCOMPARE(f.ui.messages(), QStringList());
    });
    QCOMPARE(f.main.RecordCount, 1);
    QCOMPARE(f.main.cell(ColPhone, 1), QStringLiteral("-"));
    // Manufacturer and model share a cell with one blank between them, here "x1" and "x1".
    QCOMPARE(f.main.cell(ColModel, 1), QStringLiteral("x1 x1"));
    QCOMPARE(f.main.cell(ColFault, 1), QStringLiteral("x1"));
    // Six refused clicks and one accepted must leave a single row, so the next one has to be empty
    // throughout.
    for (int c = 0; c < ColumnCount; ++c)
        QVERIFY(f.main.cell(c, 2).isEmpty());
}

void NewReceiptDialogTest::checkSixShowsTheHiddenFaultBox() {
    Fixture f;
    NewReceiptDialog& d = f.dialog;
    f.open([&] {
        f.fillValid();
        d.faultBox->lineEdit()->clear();
        typeText(d.faultBox, QStringLiteral("другое"));
        QVERIFY(d.otherFaultEdit->isHidden());
        // The word was typed, so no item is selected and the box is hidden. The "ОК" check goes by
        // the text all the same, and it has to show the box before giving it the focus, or the
        // user would be asked for a text with nowhere to enter it.
        QTest::mouseClick(d.okButton, Qt::LeftButton);
        QCOMPARE(f.ui.messages(), QStringList{"Введите неисправность"});
        QVERIFY(d.otherFaultEdit->isVisible());
        QCOMPARE(nameOf(d.focusWidget()), QStringLiteral("otherFaultEdit"));
        QCOMPARE(f.main.RecordCount, 0);
        typeText(d.otherFaultEdit, QStringLiteral("разбит экран"));
        QTest::mouseClick(d.okButton, Qt::LeftButton);
    });
    QCOMPARE(f.main.cell(ColFault, 1), QStringLiteral("разбит экран"));
}

void NewReceiptDialogTest::completeIntakeWritesTheRowInOrder() {
    Fixture f;
    NewReceiptDialog& d = f.dialog;
    f.main.NextReceiptNo = 17;
    QList<int> written;
    // Notes the column of each change the table reports, so the test sees the order of writing and
    // not just the finished row.
    connect(&f.main.table(), &QAbstractItemModel::dataChanged, this,
            [&](const QModelIndex& from) { written << from.column(); });
    f.open([&] {
        typeText(d.clientNameEdit, QStringLiteral("Сидоров С.С."));
        typeText(d.clientPhoneEdit, QStringLiteral("8-900-1"));
        typeText(d.modelEdit, QStringLiteral("N95 8GB"));
        typeText(d.imeiEdit, QStringLiteral("3512.34"));
        typeText(d.batteryNoEdit, QStringLiteral("BL-5F"));
        pickItem(d.faultBox, 1);
        typeText(d.priceEdit, QStringLiteral("1500"));
        QTest::mouseClick(d.okButton, Qt::LeftButton);
        QVERIFY(!d.isVisible());
    });
    // Column 9 and the last five stay empty, and the other eleven are filled. The manufacturer was
    // never touched, so the model cell takes "Nokia" from the start state, and the kit cell
    // "ТА;АКБ" follows the two marks set from the start.
    QCOMPARE(f.row(1),
             QStringList({"17", "Сидоров С.С.", "8-900-1", "Nokia N95 8GB", "3512.34", "BL-5F",
                          "вода", "22.12.2026", "1500", "", "-", "ТА;АКБ", "", "", "", "", ""}));
    // Eleven writes for eleven filled cells: each is written once, and columns that stay empty are
    // not written at all.
    QCOMPARE(written,
             QList<int>({ColReceiptNo, ColClient, ColPhone, ColModel, ColImei, ColBatteryNo,
                         ColFault, ColReceived, ColEstimate, ColReady, ColKit}));
    QCOMPARE(f.main.RecordCount, 1);
    QCOMPARE(f.main.NextReceiptNo, 18);
    // The grid shows one row more than there are receipts: two after the first, three after the
    // second.
    QCOMPARE(f.main.table().shownRowCount(), 2);
    QVERIFY(d.otherManufacturerEdit->isHidden());
    QCOMPARE(f.prompts, QStringList{"over the open dialog"});
    QCOMPARE(f.ui.calls, QStringList{"modal: NewReceiptDialog"});
}

void NewReceiptDialogTest::handTypedTextsAndKitCodes() {
    Fixture f;
    NewReceiptDialog& d = f.dialog;
    f.open([&] {
        f.fillValid();
        pickItem(d.manufacturerBox, 14);
        typeText(d.otherManufacturerEdit, QStringLiteral("Vertu"));
        pickItem(d.faultBox, 13);
        typeText(d.otherFaultEdit, QStringLiteral("разбит"));
        d.kitPhoneCheck->setChecked(false);
        d.kitChargerCheck->setChecked(true);
        QTest::mouseClick(d.okButton, Qt::LeftButton);
    });
    QCOMPARE(f.main.cell(ColModel, 1), QStringLiteral("Vertu 3310"));
    QCOMPARE(f.main.cell(ColFault, 1), QStringLiteral("разбит"));
    // The separator belongs to the battery and charger codes and is not put in between afterwards.
    // Without the phone the text therefore starts with a semicolon, and with the charger alone it
    // is ";Зар".
    QCOMPARE(f.main.cell(ColKit, 1), QStringLiteral(";АКБ;Зар"));
    QVERIFY(d.otherManufacturerEdit->isHidden());
    // The fault box stays open for the next receipt; beside another fault it is ignored.
    QVERIFY(!d.otherFaultEdit->isHidden());
    f.open([&] {
        f.fillValid();
        typeText(d.otherFaultEdit, QStringLiteral("не то"));
        // This time the maker is typed into the list itself. It is not the word that calls for the
        // extra box, so the list's own text goes into the cell.
        d.manufacturerBox->lineEdit()->clear();
        typeText(d.manufacturerBox, QStringLiteral("Vertu"));
        QVERIFY(d.otherManufacturerEdit->isHidden());
        d.kitBatteryCheck->setChecked(false);
        QTest::mouseClick(d.okButton, Qt::LeftButton);
    });
    QCOMPARE(f.main.cell(ColModel, 2), QStringLiteral("Vertu 3310"));
    // Preparation put the fault list back to its first entry, and that is what counts, although
    // the visible box beside it holds "не то".
    QCOMPARE(f.main.cell(ColFault, 2), QStringLiteral("не вкл."));
    // The phone mark was cleared for the first receipt and is still cleared. Only the battery mark
    // is taken off here, leaving the charger.
    QCOMPARE(f.main.cell(ColKit, 2), QStringLiteral(";Зар"));
}

void NewReceiptDialogTest::twoReceiptsInARow() {
    Fixture f;
    NewReceiptDialog& d = f.dialog;
    f.open([&] {
        f.fillValid();
        d.kitChargerCheck->setChecked(true);
        QTest::mouseClick(d.okButton, Qt::LeftButton);
    });
    f.open([&] {
        // The line edits inside the two lists are left out because preparation gives them the
        // first entries, "Nokia" and "не вкл.", and not an empty text.
        for (QLineEdit* e : d.findChildren<QLineEdit*>())
            if (e->parent() != d.manufacturerBox && e->parent() != d.faultBox)
                QVERIFY2(e->text().isEmpty(), qPrintable(e->objectName()));
        QVERIFY(d.kitChargerCheck->isChecked());
        QCOMPARE(d.receiptNoLabel->text(), QStringLiteral("Квитанция №2"));
        f.fillValid();
        QTest::mouseClick(d.okButton, Qt::LeftButton);
    });
    QCOMPARE(f.main.RecordCount, 2);
    QCOMPARE(f.main.cell(ColReceiptNo, 2), QStringLiteral("2"));
    // The charger mark was set only for the first receipt and carries over, so the second kit cell
    // holds all three codes.
    QCOMPARE(f.main.cell(ColKit, 2), QStringLiteral("ТА;АКБ;Зар"));
    QCOMPARE(f.main.table().shownRowCount(), 3);
}

void NewReceiptDialogTest::cancelAndCloseWriteNothing() {
    Fixture f;
    NewReceiptDialog& d = f.dialog;
    f.main.NextReceiptNo = 5;
    f.open([&] {
        f.fillValid();
        QTest::mouseClick(d.cancelButton, Qt::LeftButton);
        QVERIFY(!d.isVisible());
    });
    f.open([&] {
        f.fillValid();
        // Closing the window has to count as a cancel, with valid entries in the boxes and nothing
        // written.
        d.close();
        QVERIFY(!d.isVisible());
        // The entries stay until the next preparation empties them.
        QVERIFY(!d.clientNameEdit->text().isEmpty());
    });
    QCOMPARE(f.main.RecordCount, 0);
    // A receipt that is given up must not use a number, or the register would show a gap: the next
    // receipt is still number 5.
    QCOMPARE(f.main.NextReceiptNo, 5);
    for (int c = 0; c < ColumnCount; ++c)
        QVERIFY(f.main.cell(c, 1).isEmpty());
    QVERIFY(f.prompts.isEmpty());
}

void NewReceiptDialogTest::boxesStopAtWhatTheRegisterKeeps() {
    Fixture f;
    NewReceiptDialog& d = f.dialog;
    // Sevens pass the digit filter too, so the phone, IMEI and price boxes stop at 50 because of
    // their length and not because of the filter.
    const QString sixty(60, QLatin1Char('7'));
    for (QLineEdit* e : {d.clientNameEdit, d.clientPhoneEdit, d.imeiEdit, d.batteryNoEdit,
                         d.otherFaultEdit, d.priceEdit}) {
        typeText(e, sixty);
        QCOMPARE(e->text().size(), 50);
    }
    // A hand-typed manufacturer, like a listed one, leaves the model its blank and a letter.
    typeText(d.otherManufacturerEdit, sixty);
    // 48 characters, a blank and one letter of the model make 50, the most the shared cell takes.
    QCOMPARE(d.otherManufacturerEdit->text().size(), 48);
    d.otherManufacturerEdit->clear();
    typeText(d.faultBox, sixty);
    QCOMPARE(d.faultBox->currentText().size(), 50);
    // The manufacturer and the model share one cell: typing stops where both fill it.
    typeText(d.modelEdit, sixty);
    // The room for the model depends on the manufacturer: "Nokia" is 5 characters and the blank
    // one more, leaving 44.
    QCOMPARE(d.modelEdit->text().size(), 50 - 6);
    d.modelEdit->clear();
    d.manufacturerBox->selectItem(2); // SonyEricsson
    typeText(d.modelEdit, sixty);
    // "SonyEricsson" has 12 characters and the blank makes 13, leaving 37. The limit has to follow
    // a selection made by the program as well as one made by the user.
    QCOMPARE(d.modelEdit->text().size(), 50 - 13);
    d.modelEdit->clear();
    d.manufacturerBox->lineEdit()->clear();
    typeText(d.manufacturerBox, sixty);
    QCOMPARE(d.manufacturerBox->currentText().size(), 48);
    typeText(d.modelEdit, sixty);
    // The other end of the range: 48 characters of manufacturer and the blank leave room for
    // exactly one.
    QCOMPARE(d.modelEdit->text().size(), 1);
}

void NewReceiptDialogTest::longerManufacturerNeverCutsTheModel() {
    Fixture f;
    NewReceiptDialog& d = f.dialog;
    // 44 characters is just what fits beside "Nokia": 5 + 1 + 44 = 50. Any longer manufacturer
    // therefore makes the pair too long.
    const QString model(44, QLatin1Char('m'));
    f.open([&] {
        f.fillValid();
        d.modelEdit->clear();
        typeText(d.modelEdit, model);
        pickItem(d.manufacturerBox, 10); // Benq-Siemens: 12 letters, the model fits in 37
        // With the longer name the pair comes to 12 + 1 + 44 = 57, seven too many, yet the model
        // must stay whole. QLineEdit::setMaxLength() cuts text already in the box, so simply
        // lowering the limit on a new pick would lose those seven, and going back to "Nokia" would
        // not bring them back.
        QCOMPARE(d.modelEdit->text(), model);
        pickItem(d.manufacturerBox, 0); // Nokia again
        QCOMPARE(d.modelEdit->text(), model);
        pickItem(d.manufacturerBox, 10);
        // No more typing past what fits, and "ОК" says why it refuses.
        typeText(d.modelEdit, QStringLiteral("x"));
        QCOMPARE(d.modelEdit->text(), model);
        d.okButton->setFocus();
        QTest::mouseClick(d.okButton, Qt::LeftButton);
        // Every required box is filled here, so the length is the only ground for refusing. The
        // focus goes to the model, the text the message asks to shorten.
        QCOMPARE(f.ui.messages(), QStringList{"Производитель и модель вместе длиннее 50 символов. "
                                              "Сократите модель телефона."});
        QCOMPARE(nameOf(d.focusWidget()), QStringLiteral("modelEdit"));
        QCOMPARE(f.main.RecordCount, 0);
        QVERIFY(d.isVisible());
        // Shortened to what fits, the same receipt goes in whole.
        d.modelEdit->setText(model.left(37));
        f.ui.calls.clear();
        QTest::mouseClick(d.okButton, Qt::LeftButton);
        QVERIFY(f.ui.messages().isEmpty());
    });
    QCOMPARE(f.main.RecordCount, 1);
    QCOMPARE(f.main.cell(ColModel, 1), "Benq-Siemens " + model.left(37));
    QCOMPARE(f.main.cell(ColModel, 1).size(), 50);
}

void NewReceiptDialogTest::noWindowIsLeftOpen() {
    QVERIFY(noWindowLeftOpen());
}

// The test class with its Q_OBJECT stands in a source file and not in a header, so the generated
// .moc file has to be included after it; without that the class's meta-object would be missing at
// link time.
QTEST_MAIN(NewReceiptDialogTest)
#include "tst_new_receipt_dialog.moc"
