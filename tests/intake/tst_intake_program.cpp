// The intake dialogs as the program opens them: from the main window's buttons, menu and
// grid, with the prompt windows the main program connects them to.
#include "app/program.h"
#include "intake/edit_issue_dialog.h"
#include "intake/new_receipt_dialog.h"
#include "register/main_window.h"
#include "register/receipt_grid.h"
#include "tests/intake/typing.h"
#include "tests/support/fake_clock.h"
#include "tests/support/recording_ui.h"
#include "tests/support/work_dir.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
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
} // namespace

class IntakeProgramTest : public QObject {
    Q_OBJECT
private slots:
    void newButtonAndMenuOpenTheNewReceiptDialog();
    void issueButtonAndDoubleClickOpenTheEditDialog();
    void issueOnTheEmptyRowGivesTheMessage();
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

void IntakeProgramTest::noWindowIsLeftOpen() {
    QVERIFY(noWindowLeftOpen());
}

QTEST_MAIN(IntakeProgramTest)
#include "tst_intake_program.moc"
