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
#include "tests/support/recording_ui.h"
#include "tests/support/work_dir.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtEndian>
#include <QtTest>

namespace {
struct Fixture {
    WorkDir dir;
    RecordingUi ui;
    FakeClock clock;
    Program program;
    TForm1& main = *program.Form1;
    Fixture() {
        ui.calls.clear(); // start-up's own messages belong to the main window's tests
        main.TodayText = QStringLiteral("22.12.2026");
    }
};

// A text field of the register file read by its layout: a length byte and 50 bytes.
QString field(const QByteArray& record, int offset) {
    const int length = static_cast<unsigned char>(record[offset]);
    return cp1251::decode(record.mid(offset + 1, length));
}

// The 17 columns of one record of the register file, by the offsets of their fields.
QStringList columnsOf(const QByteArray& record) {
    QStringList columns;
    for (int c = 0; c <= 14; ++c)
        columns << field(record, c * 51);
    columns << field(record, 918) << field(record, 1020);
    return columns;
}

qint32 nextNumberOf(const QByteArray& record) {
    return qFromLittleEndian<qint32>(record.constData() + 1124);
}
} // namespace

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
    f.ui.onModal = [&](QDialog& shown) {
        if (shown.objectName() == QLatin1String("Form2"))
            number = f.program.Form2->Label10->text();
        return 0;
    };
    QTest::mouseClick(f.main.BitBtn2, Qt::LeftButton);
    QCOMPARE(number, QStringLiteral("Квитанция №9"));
    f.main.N3->trigger();
    QCOMPARE(f.ui.calls, QStringList({"modal: Form2", "modal: Form2"}));
}

void IntakeProgramTest::issueButtonAndDoubleClickOpenTheEditDialog() {
    Fixture f;
    for (int r = 1; r <= 2; ++r) {
        f.main.setCell(ColReceiptNo, r, QString::number(r));
        f.main.setCell(ColClient, r, QStringLiteral("Клиент %1").arg(r));
    }
    f.main.RecordCount = 2;
    f.main.rc();
    f.main.grid().selectGridRow(2);
    QStringList clients;
    f.ui.onModal = [&](QDialog&) {
        clients << f.program.Form3->Edit1->text();
        return 0;
    };
    QTest::mouseClick(f.main.BitBtn3, Qt::LeftButton);
    f.main.grid().selectGridRow(1);
    f.main.show();
    ReceiptGrid& grid = f.main.grid();
    const QRect cell = grid.visualRect(f.main.table().index(0, ColClient));
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
    f.main.hide();
    QCOMPARE(f.ui.calls, QStringList({"modal: Form3", "modal: Form3"}));
    QCOMPARE(clients, QStringList({"Клиент 2", "Клиент 1"}));
    QCOMPARE(f.main.CurrentRow, 1);
}

void IntakeProgramTest::issueOnTheEmptyRowGivesTheMessage() {
    Fixture f;
    QTest::mouseClick(f.main.BitBtn3, Qt::LeftButton);
    QCOMPARE(f.ui.calls, QStringList{"message: Данное поле-пустое!"});
}

void IntakeProgramTest::aReceiptTakenInAndIssuedReachesTheRegisterFile() {
    Fixture f;
    TForm2& intake = *f.program.Form2;
    TForm3& issue = *f.program.Form3;
    bool intakeBehindPrompt = false;
    qsizetype savedBeforePrompt = 0;
    f.ui.onModal = [&](QDialog& shown) {
        if (shown.objectName() == QLatin1String("Form2")) {
            typeText(intake.Edit1, QStringLiteral("Кузнецова А.В."));
            typeText(intake.Edit2, QStringLiteral("8-921-000.11"));
            pickItem(intake.ComboBox1, 3);
            typeText(intake.Edit4, QStringLiteral("E250"));
            typeText(intake.Edit5, QStringLiteral("354"));
            pickItem(intake.ComboBox2, 4);
            typeText(intake.Edit8, QStringLiteral("800"));
            intake.CheckBox3->setChecked(true);
            QTest::mouseClick(intake.BitBtn1, Qt::LeftButton);
        } else if (shown.objectName() == QLatin1String("Form5")) {
            // The print prompt opens over the dialog, with the receipt already saved.
            intakeBehindPrompt = intake.isVisible();
            savedBeforePrompt = f.dir.read(QStringLiteral("base.dat")).size();
            QTest::mouseClick(shown.findChild<QPushButton*>(QStringLiteral("BitBtn2")),
                              Qt::LeftButton);
        }
        return 0;
    };
    QTest::mouseClick(f.main.BitBtn2, Qt::LeftButton);
    QCOMPARE(f.ui.calls, QStringList({"modal: Form2", "modal: Form5"}));
    QVERIFY(intakeBehindPrompt);
    QCOMPARE(savedBeforePrompt, 1128);
    QVERIFY(!intake.isVisible());
    QCOMPARE(f.main.RecordCount, 1);
    QCOMPARE(f.main.NextReceiptNo, 2);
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
    QCOMPARE(f.main.cell(ColReceiptPrinted, 1), QStringLiteral("-"));
    taken[ColReceiptPrinted] = "-";
    QCOMPARE(nextNumberOf(file), 2);

    f.ui.calls.clear();
    f.clock.set(QDateTime(QDate(2026, 12, 23), QTime(11, 0)));
    f.main.TodayText = QStringLiteral("23.12.2026");
    bool overOpenDialog = false;
    QString savedBeforeCard;
    f.ui.onModal = [&](QDialog& shown) {
        if (shown.objectName() == QLatin1String("Form3")) {
            QTest::mouseClick(issue.RadioButton1, Qt::LeftButton);
            typeText(issue.Edit7, QStringLiteral("300"));
            typeText(issue.Edit8, QStringLiteral("1200"));
            QTest::mouseClick(issue.CheckBox1, Qt::LeftButton);
            typeText(issue.Edit9, QStringLiteral("3"));
            pickItem(issue.ComboBox1, 1);
            typeText(issue.Edit10, QStringLiteral("замена дисплея"));
            QTest::mouseClick(issue.BitBtn1, Qt::LeftButton);
        } else if (shown.objectName() == QLatin1String("Form8")) {
            // The card prompt opens over the dialog, with the row already saved.
            overOpenDialog = issue.isVisible();
            savedBeforeCard = columnsOf(f.dir.read(QStringLiteral("base.dat")))[ColIssued];
            QTest::mouseClick(shown.findChild<QPushButton*>(QStringLiteral("BitBtn2")),
                              Qt::LeftButton);
        }
        return 0;
    };
    QTest::mouseClick(f.main.BitBtn3, Qt::LeftButton);
    QCOMPARE(f.ui.calls, QStringList({"modal: Form3", "modal: Form8"}));
    QVERIFY(overOpenDialog);
    QCOMPARE(savedBeforeCard, QStringLiteral("23.12.2026"));
    QStringList issued = taken;
    issued[ColIssued] = "23.12.2026";
    issued[ColReady] = "OK";
    issued[ColCost] = "300";
    issued[ColCharged] = "1200";
    issued[ColWarranty] = "3 месяца";
    issued[ColWorksDone] = "замена дисплея";
    file = f.dir.read(QStringLiteral("base.dat"));
    QCOMPARE(file.size(), 1128);
    QCOMPARE(columnsOf(file), issued);
    QCOMPARE(nextNumberOf(file), 2);
    QVERIFY(!issue.isVisible());
}

void IntakeProgramTest::closingThePromptsByTheirFrameEndsTheDialogsBeneath() {
    Fixture f;
    TForm2& intake = *f.program.Form2;
    TForm3& issue = *f.program.Form3;
    f.ui.onModal = [&](QDialog& shown) {
        const QString name = shown.objectName();
        if (name == QLatin1String("Form2")) {
            typeText(intake.Edit1, QStringLiteral("Орлов"));
            typeText(intake.Edit2, QStringLiteral("-"));
            typeText(intake.Edit4, QStringLiteral("C35"));
            typeText(intake.Edit5, QStringLiteral("35"));
            QTest::mouseClick(intake.BitBtn1, Qt::LeftButton);
        } else if (name == QLatin1String("Form3")) {
            issue.CheckBox1->setChecked(true);
            typeText(issue.Edit9, QStringLiteral("1"));
            pickItem(issue.ComboBox1, 2);
            QTest::mouseClick(issue.BitBtn1, Qt::LeftButton);
        } else {
            shown.close();
        }
        return 0;
    };
    QTest::mouseClick(f.main.BitBtn2, Qt::LeftButton);
    QVERIFY(!intake.isVisible());
    QCOMPARE(f.main.cell(ColReceiptPrinted, 1), QString());
    QTest::mouseClick(f.main.BitBtn3, Qt::LeftButton);
    QVERIFY(!issue.isVisible());
    QCOMPARE(f.ui.calls,
             QStringList({"modal: Form2", "modal: Form5", "modal: Form3", "modal: Form8"}));
    const QStringList stored = columnsOf(f.dir.read(QStringLiteral("base.dat")));
    QCOMPARE(stored[ColWarranty], QStringLiteral("1 год"));
    QCOMPARE(stored[ColIssued], QStringLiteral("22.12.2026"));
    QCOMPARE(stored[ColReceiptPrinted], QString());
}

void IntakeProgramTest::noWindowIsLeftOpen() {
    QVERIFY(noWindowLeftOpen());
}

QTEST_MAIN(IntakeProgramTest)
#include "tst_intake_program.moc"
