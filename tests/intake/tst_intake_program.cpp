// The intake dialogs as the program opens them: from the main window's buttons, menu and
// grid, with the prompt windows the main program connects them to.
#include "app/program.h"
#include "intake/edit_issue_dialog.h"
#include "intake/editable_list.h"
#include "intake/new_receipt_dialog.h"
#include "platform/codepage1251.h"
#include "printing/card_prompt.h"
#include "register/main_window.h"
#include "register/receipt_grid.h"
#include "tests/intake/typing.h"
#include "tests/support/fake_clock.h"
#include "tests/support/recording_dialogs.h"
#include "tests/support/work_dir.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtEndian>
#include <QtTest>

namespace {
// A whole program over a fresh work directory, with recorded dialogs and a settable clock. Member
// order matters: the helpers are built before the program and outlive it, and main is bound
// through program, so it has to come after it.
struct Fixture {
    WorkDir dir;
    RecordingDialogs ui;
    FakeClock clock;
    Program program;
    MainWindow& main = *program.mainWindow;
    Fixture() {
        ui.calls.clear(); // start-up's own messages belong to the main window's tests
        // Fixes the date text that the dialogs stamp, so the expected cells do not depend on the
        // day the test runs.
        main.TodayText = QStringLiteral("22.12.2026");
    }
};

// A text field of the register file read by its layout: a length byte and 50 bytes.
QString field(const QByteArray& record, int offset) {
    // The cast keeps a length byte above 127 from turning negative where char is signed.
    const int length = static_cast<unsigned char>(record[offset]);
    return cp1251::decode(record.mid(offset + 1, length));
}

// The 17 columns of one record of the register file, by the offsets of their fields.
QStringList columnsOf(const QByteArray& record) {
    // The list index equals the column number, so the tests can address it with the Col constants.
    // Fields 0 to 14 follow each other every 51 bytes, the last at 714. The final two stand apart
    // at 918 (18 * 51) and 1020 (20 * 51), and the bytes between are passed over.
    QStringList columns;
    for (int c = 0; c <= 14; ++c)
        columns << field(record, c * 51);
    columns << field(record, 918) << field(record, 1020);
    return columns;
}

qint32 nextNumberOf(const QByteArray& record) {
    // Four bytes, low byte first, at the very end of the record: 1124 + 4 = 1128, the file size
    // expected below for one receipt.
    return qFromLittleEndian<qint32>(record.constData() + 1124);
}
} // namespace

// Each test that drives the program builds its own Fixture, so receipts and numbers from one test
// do not reach the next.
class IntakeProgramTest : public QObject {
    Q_OBJECT
private slots:
    void newButtonAndMenuOpenTheNewReceiptDialog();
    void issueButtonAndDoubleClickOpenTheEditDialog();
    void issueOnTheEmptyRowGivesTheMessage();
    void aReceiptTakenInAndIssuedReachesTheRegisterFile();
    void closingThePromptsByTheirFrameEndsTheDialogsBeneath();
    void noWindowIsLeftOpen();
};

void IntakeProgramTest::newButtonAndMenuOpenTheNewReceiptDialog() {
    Fixture f;
    f.main.NextReceiptNo = 9;
    QString number;
    // The handler stands in for the user: it is called with the window being shown and can read or
    // click it. Here it presses nothing and just reads the label, which must already carry the
    // number by then.
    f.ui.onModal = [&](QDialog& shown) {
        if (shown.objectName() == QLatin1String("NewReceiptDialog"))
            number = f.program.newReceiptDialog->receiptNoLabel->text();
        return 0;
    };
    QTest::mouseClick(f.main.newReceiptButton, Qt::LeftButton);
    QCOMPARE(number, QStringLiteral("Квитанция №9"));
    f.main.newReceiptAction->trigger();
    QCOMPARE(f.ui.calls, QStringList({"modal: NewReceiptDialog", "modal: NewReceiptDialog"}));
}

void IntakeProgramTest::issueButtonAndDoubleClickOpenTheEditDialog() {
    Fixture f;
    // Register rows count from 1. The cells are set directly, so RecordCount and the grid have to
    // be brought up to date by hand before a row is selected.
    for (int r = 1; r <= 2; ++r) {
        f.main.setCell(ColReceiptNo, r, QString::number(r));
        f.main.setCell(ColClient, r, QStringLiteral("Клиент %1").arg(r));
    }
    f.main.RecordCount = 2;
    f.main.refreshGrid();
    f.main.grid().selectGridRow(2);
    QStringList clients;
    f.ui.onModal = [&](QDialog&) {
        clients << f.program.editIssueDialog->clientNameEdit->text();
        return 0;
    };
    // The button acts on the selected row, 2, so the first name collected is "Клиент 2".
    QTest::mouseClick(f.main.issueButton, Qt::LeftButton);
    f.main.grid().selectGridRow(1);
    // The window is shown so that the grid is laid out and visualRect gives a real cell to hit.
    // Model row 0 is register row 1.
    f.main.show();
    ReceiptGrid& grid = f.main.grid();
    const QRect cell = grid.visualRect(f.main.table().index(0, ColClient));
    // The event goes to the viewport, because that is where an item view receives the mouse and
    // what visualRect measures from.
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
    f.main.hide();
    QCOMPARE(f.ui.calls, QStringList({"modal: EditIssueDialog", "modal: EditIssueDialog"}));
    QCOMPARE(clients, QStringList({"Клиент 2", "Клиент 1"}));
    QCOMPARE(f.main.CurrentRow, 1);
}

void IntakeProgramTest::issueOnTheEmptyRowGivesTheMessage() {
    Fixture f;
    QTest::mouseClick(f.main.issueButton, Qt::LeftButton);
    // The message is the single call recorded, so the edit dialog did not open for the empty row.
    QCOMPARE(f.ui.calls, QStringList{"message: Данное поле-пустое!"});
}

// Follows one receipt from an empty register through intake and issue. At both stages it reads the
// register file while the prompt is up, which proves that saving comes before asking.
void IntakeProgramTest::aReceiptTakenInAndIssuedReachesTheRegisterFile() {
    Fixture f;
    NewReceiptDialog& intake = *f.program.newReceiptDialog;
    EditIssueDialog& issue = *f.program.editIssueDialog;
    bool intakeBehindPrompt = false;
    qsizetype savedBeforePrompt = 0;
    // One handler serves both windows and tells them apart by object name. The click on OK leads
    // on to the prompt, for which the handler is called again.
    f.ui.onModal = [&](QDialog& shown) {
        if (shown.objectName() == QLatin1String("NewReceiptDialog")) {
            typeText(intake.clientNameEdit, QStringLiteral("Кузнецова А.В."));
            typeText(intake.clientPhoneEdit, QStringLiteral("8-921-000.11"));
            // Item 3 is Samsung, which is joined with the typed model to "Samsung E250". Fault
            // item 4 below is "дисплей".
            pickItem(intake.manufacturerBox, 3);
            typeText(intake.modelEdit, QStringLiteral("E250"));
            typeText(intake.imeiEdit, QStringLiteral("354"));
            pickItem(intake.faultBox, 4);
            typeText(intake.priceEdit, QStringLiteral("800"));
            // Phone and battery are ticked from the start, so this one tick gives "ТА;АКБ;Зар".
            intake.kitChargerCheck->setChecked(true);
            QTest::mouseClick(intake.okButton, Qt::LeftButton);
        } else if (shown.objectName() == QLatin1String("ReceiptPrompt")) {
            // The print prompt opens over the dialog, with the receipt already saved.
            intakeBehindPrompt = intake.isVisible();
            savedBeforePrompt = f.dir.read(QStringLiteral("base.dat")).size();
            QTest::mouseClick(shown.findChild<QPushButton*>(QStringLiteral("noButton")),
                              Qt::LeftButton);
        }
        return 0;
    };
    QTest::mouseClick(f.main.newReceiptButton, Qt::LeftButton);
    QCOMPARE(f.ui.calls, QStringList({"modal: NewReceiptDialog", "modal: ReceiptPrompt"}));
    QVERIFY(intakeBehindPrompt);
    // One full record was on disk before the prompt was answered.
    QCOMPARE(savedBeforePrompt, 1128);
    QVERIFY(!intake.isVisible());
    QCOMPARE(f.main.RecordCount, 1);
    QCOMPARE(f.main.NextReceiptNo, 2);
    // The expected row in column order. Boxes left alone, such as the battery number, stay empty,
    // and "-" is the mark of a receipt not yet ready.
    QStringList taken = {"1",
                         "Кузнецова А.В.",
                         "8-921-000.11",
                         "Samsung E250",
                         "354",
                         "",
                         "дисплей",
                         "22.12.2026",
                         "800",
                         "",
                         "-",
                         "ТА;АКБ;Зар",
                         "",
                         "",
                         "",
                         "",
                         ""};
    QByteArray file = f.dir.read(QStringLiteral("base.dat"));
    QCOMPARE(file.size(), 1128);
    QStringList stored = columnsOf(file);
    // The print prompt's mark reaches the file with a save of its own choosing; the issue
    // below saves it in any case.
    stored[ColReceiptPrinted].clear();
    QCOMPARE(stored, taken);
    // Answering no leaves "-" in the print column, while closing the prompt by its frame leaves it
    // empty, as the next test shows.
    QCOMPARE(f.main.cell(ColReceiptPrinted, 1), QStringLiteral("-"));
    taken[ColReceiptPrinted] = "-";
    QCOMPARE(nextNumberOf(file), 2);

    f.ui.calls.clear();
    // A day later, so the issue date cannot be mistaken for the date received. The clock and the
    // main window's date text are separate and both have to be moved.
    f.clock.set(QDateTime(QDate(2026, 12, 23), QTime(11, 0)));
    f.main.TodayText = QStringLiteral("23.12.2026");
    bool overOpenDialog = false;
    QString savedBeforeCard;
    f.ui.onModal = [&](QDialog& shown) {
        if (shown.objectName() == QLatin1String("EditIssueDialog")) {
            QTest::mouseClick(issue.readyRadio, Qt::LeftButton);
            typeText(issue.costEdit, QStringLiteral("300"));
            typeText(issue.chargedEdit, QStringLiteral("1200"));
            QTest::mouseClick(issue.issuedCheck, Qt::LeftButton);
            typeText(issue.warrantyCountEdit, QStringLiteral("3"));
            // Item 1 is months, and with a count of 3 the cell takes the form "3 месяца".
            pickItem(issue.warrantyUnitBox, 1);
            typeText(issue.worksDoneEdit, QStringLiteral("замена дисплея"));
            QTest::mouseClick(issue.okButton, Qt::LeftButton);
        } else if (shown.objectName() == QLatin1String("CardPrompt")) {
            // The card prompt opens over the dialog, with the row already saved.
            overOpenDialog = issue.isVisible();
            // Read while the prompt is up. The file holds a single record, so its bytes can be
            // passed on whole.
            savedBeforeCard = columnsOf(f.dir.read(QStringLiteral("base.dat")))[ColIssued];
            QTest::mouseClick(shown.findChild<QPushButton*>(QStringLiteral("noButton")),
                              Qt::LeftButton);
        }
        return 0;
    };
    QTest::mouseClick(f.main.issueButton, Qt::LeftButton);
    QCOMPARE(f.ui.calls, QStringList({"modal: EditIssueDialog", "modal: CardPrompt"}));
    QVERIFY(overOpenDialog);
    QCOMPARE(savedBeforeCard, QStringLiteral("23.12.2026"));
    // Starts from the intake row, so the columns the issue does not touch are checked for being
    // unchanged, the received date of 22.12.2026 among them.
    QStringList issued = taken;
    issued[ColIssued] = "23.12.2026";
    issued[ColReady] = "OK";
    issued[ColCost] = "300";
    issued[ColCharged] = "1200";
    issued[ColWarranty] = "3 месяца";
    issued[ColWorksDone] = "замена дисплея";
    file = f.dir.read(QStringLiteral("base.dat"));
    // The size is the same as before: the issue rewrites the record and does not append a second
    // one.
    QCOMPARE(file.size(), 1128);
    QCOMPARE(columnsOf(file), issued);
    QCOMPARE(nextNumberOf(file), 2);
    QVERIFY(!issue.isVisible());
}

void IntakeProgramTest::closingThePromptsByTheirFrameEndsTheDialogsBeneath() {
    Fixture f;
    NewReceiptDialog& intake = *f.program.newReceiptDialog;
    EditIssueDialog& issue = *f.program.editIssueDialog;
    f.ui.onModal = [&](QDialog& shown) {
        const QString name = shown.objectName();
        if (name == QLatin1String("NewReceiptDialog")) {
            // No manufacturer or fault is picked, so this also shows that the boxes pass the
            // checks as they open.
            typeText(intake.clientNameEdit, QStringLiteral("Орлов"));
            typeText(intake.clientPhoneEdit, QStringLiteral("-"));
            typeText(intake.modelEdit, QStringLiteral("C35"));
            typeText(intake.imeiEdit, QStringLiteral("35"));
            QTest::mouseClick(intake.okButton, Qt::LeftButton);
        } else if (name == QLatin1String("EditIssueDialog")) {
            issue.issuedCheck->setChecked(true);
            typeText(issue.warrantyCountEdit, QStringLiteral("1"));
            // Item 2 is years, and a count of 1 gives "1 год".
            pickItem(issue.warrantyUnitBox, 2);
            QTest::mouseClick(issue.okButton, Qt::LeftButton);
        } else {
            // Any window that is not one of the two dialogs is a prompt here. It is closed without
            // pressing a button, and the dialog beneath has to close all the same.
            shown.close();
        }
        return 0;
    };
    QTest::mouseClick(f.main.newReceiptButton, Qt::LeftButton);
    QVERIFY(!intake.isVisible());
    QCOMPARE(f.main.cell(ColReceiptPrinted, 1), QString());
    // No row is selected first: the button works on the receipt just taken in.
    QTest::mouseClick(f.main.issueButton, Qt::LeftButton);
    QVERIFY(!issue.isVisible());
    QCOMPARE(f.ui.calls, QStringList({"modal: NewReceiptDialog", "modal: ReceiptPrompt",
                                      "modal: EditIssueDialog", "modal: CardPrompt"}));
    const QStringList stored = columnsOf(f.dir.read(QStringLiteral("base.dat")));
    QCOMPARE(stored[ColWarranty], QStringLiteral("1 год"));
    QCOMPARE(stored[ColIssued], QStringLiteral("22.12.2026"));
    // Still empty after the second save, so a prompt closed without an answer leaves no mark in
    // the file either.
    QCOMPARE(stored[ColReceiptPrinted], QString());
}

// Has to remain the last slot, because it looks at what the tests before it left behind once their
// fixtures are gone.
void IntakeProgramTest::noWindowIsLeftOpen() {
    QVERIFY(noWindowLeftOpen());
}

// Widgets need a full QApplication, which this macro creates when QtWidgets is in use.
QTEST_MAIN(IntakeProgramTest)
#include "tst_intake_program.moc"
