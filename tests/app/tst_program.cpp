/*
 * Checks what building the program and reporting a failed start leave behind. One test constructs
 * a Program and expects ten hidden windows with fixed names and captions. The other passes
 * argument lists to showStartFailure and compares its exit code, the recorded dialogs and the
 * folder contents with the rows of its data slot. Each test creates its own WorkDir and
 * RecordingDialogs before it calls program code, so the tests share no state and can run in either
 * order.
 */
#include "app/program.h"
#include "app/start_failure.h"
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
    void startFailureShowsItsOneText_data();
    void startFailureShowsItsOneText();
};

void ProgramTest::createsTheTenWindowsInOrder() {
    WorkDir dir;
    RecordingDialogs ui;
    FakeClock clock;
    Program program;
    // Pointers, names and captions are three parallel lists joined by index, so a new window has
    // to go to the same position in each of them.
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
        // The null check has to come first: the next two lines dereference the pointer, and a
        // failed QVERIFY leaves the slot before they run.
        QVERIFY(windows[i]);
        QCOMPARE(windows[i]->objectName(), names[i]);
        QCOMPARE(windows[i]->windowTitle(), captions[i]);
    }
    // This goes through the application's whole list of top-level widgets, so a window outside the
    // ten above that is shown by the constructor fails too.
    for (QWidget* w : QApplication::topLevelWidgets())
        QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
}

void ProgramTest::startFailureShowsItsOneText_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("shown");
    // One argument with spaces, a dash and shell characters has to reach the message unchanged.
    const QString reason = QStringLiteral(
        "Не удалось создать папку базы «/home/a -style x $(touch y)/Zavlin» или войти в неё.");
    QTest::newRow("the starter's reason")
        << QStringList{reason} << 0 << QStringList{"error: " + reason};
    QTest::newRow("a text like an option")
        << QStringList{"-platform"} << 0 << QStringList{"error: -platform"};
    // From here on exit code 2 means that no message appeared: there was no argument, only blank
    // text, or more than one argument.
    QTest::newRow("nothing to show") << QStringList{} << 2 << QStringList{};
    QTest::newRow("empty text") << QStringList{""} << 2 << QStringList{};
    QTest::newRow("blank text") << QStringList{" \n"} << 2 << QStringList{};
    QTest::newRow("an unquoted reason") << QStringList{"Не", "удалось"} << 2 << QStringList{};
}

void ProgramTest::startFailureShowsItsOneText() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QStringList, shown);
    WorkDir dir;
    RecordingDialogs ui;
    QCOMPARE(showStartFailure(arguments), exitCode);
    QCOMPARE(ui.calls, shown);
    // Only a message: no window, no file, not even the lock.
    QVERIFY(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

QTEST_MAIN(ProgramTest)
#include "tst_program.moc"
