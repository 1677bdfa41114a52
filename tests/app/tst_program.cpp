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
#include "tests/support/recording_ui.h"
#include "tests/support/work_dir.h"

#include <QApplication>
#include <QDialog>
#include <QtTest>

class ProgramTest : public QObject {
    Q_OBJECT
private slots:
    void createsTheTenWindowsInOrder();
};

void ProgramTest::createsTheTenWindowsInOrder() {
    WorkDir dir;
    RecordingUi ui;
    FakeClock clock;
    Program program;
    const QList<QWidget*> windows = {program.Form1.get(), program.Form2, program.Form3,
                                     program.Form4,       program.Form5, program.AboutBox,
                                     program.Form7,       program.Form8, program.Form9,
                                     program.Form10};
    const QStringList names = {"Form1", "Form2", "Form3", "Form4",  "Form5",
                               "AboutBox", "Form7", "Form8", "Form9", "Form10"};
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

QTEST_MAIN(ProgramTest)
#include "tst_program.moc"
