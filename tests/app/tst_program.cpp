#include "app/program.h"
#include "intake/edit_issue_dialog.h"
#include "intake/new_receipt_dialog.h"
#include "printing/card_prompt.h"
#include "printing/receipt_prompt.h"
#include "register/main_window.h"
#include "reports/report_window.h"
#include "settings/about_box.h"
#include "settings/general_settings.h"
#include "settings/receipt_settings.h"
#include "settings/warranty_terms.h"
#include "tests/support/fake_clock.h"
#include "tests/support/recording_dialogs.h"
#include "tests/support/work_dir.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QtTest>

class ProgramTest : public QObject {
    Q_OBJECT
private slots:
    void createsTheTenWindowsInOrder();
    void starterFailureIsShownInAMessageBox_data();
    void starterFailureIsShownInAMessageBox();
};

void ProgramTest::createsTheTenWindowsInOrder() {
    WorkDir dir;
    RecordingDialogs ui;
    FakeClock clock;
    Program program;
    const QList<QWidget*> windows = {program.mainWindow.get(), program.newReceiptDialog,
                                     program.editIssueDialog,  program.reportWindow,
                                     program.receiptPrompt,    program.aboutBox,
                                     program.receiptSettings,  program.cardPrompt,
                                     program.warrantyTerms,    program.generalSettings};
    const QStringList names = {"MainWindow",
                               "NewReceiptDialog",
                               "EditIssueDialog",
                               "ReportWindow",
                               "ReceiptPrompt",
                               "AboutBox",
                               "ReceiptSettingsDialog",
                               "CardPrompt",
                               "WarrantyTermsDialog",
                               "GeneralSettingsDialog"};
    const QStringList captions = {"Zavlin",
                                  "Новая квитанция",
                                  "Редактирование",
                                  "Отчеты",
                                  "Печать",
                                  "О программе",
                                  "Настройка квитанции",
                                  "Гарантийный талон",
                                  "Настройка гарантийного талона",
                                  "Общее настройки"};
    for (int i = 0; i < windows.size(); ++i) {
        QVERIFY(windows[i]);
        QCOMPARE(windows[i]->objectName(), names[i]);
        QCOMPARE(windows[i]->windowTitle(), captions[i]);
    }
    for (QWidget* w : QApplication::topLevelWidgets())
        QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
}

void ProgramTest::starterFailureIsShownInAMessageBox_data() {
    QTest::addColumn<QByteArray>("failure"); // ZAVLIN_START_FAILURE; unset when null
    QTest::newRow("unset") << QByteArray();
    QTest::newRow("empty") << QByteArray("");
    QTest::newRow("the starter's reason")
        << QStringLiteral("Не удалось создать папку базы «/x/Zavlin» или войти в неё.").toUtf8();
}

void ProgramTest::starterFailureIsShownInAMessageBox() {
    QFETCH(QByteArray, failure);
    WorkDir dir;
    RecordingDialogs ui;
    if (failure.isNull())
        qunsetenv("ZAVLIN_START_FAILURE");
    else
        qputenv("ZAVLIN_START_FAILURE", failure);
    const bool reported = reportStarterFailure();
    qunsetenv("ZAVLIN_START_FAILURE");
    QCOMPARE(reported, !failure.isEmpty());
    QCOMPARE(ui.calls, failure.isEmpty() ? QStringList{}
                                         : QStringList{"message: " + QString::fromUtf8(failure)});
    // Only a message: no window, no file, not even the lock.
    QVERIFY(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

QTEST_MAIN(ProgramTest)
#include "tst_program.moc"
