// A phone issued with a warranty through the program's own windows: the edit and issue
// dialog's "OK" opens the card prompt, "Да" prints the card on the program's printer, here a
// PDF file because the machine has no printer, and the client's card reads as it should.
#include "app/program.h"
#include "intake/edit_issue_dialog.h"
#include "intake/editable_list.h"
#include "printing/card_prompt.h"
#include "printing/print_dialog.h"
#include "register/main_window.h"
#include "settings/warranty_terms.h"
#include "tests/support/fake_clock.h"
#include "tests/support/pdf_text.h"
#include "tests/support/recording_dialogs.h"
#include "tests/support/work_dir.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QStatusBar>
#include <QtTest>

class WarrantyCardIssueTest : public QObject {
    Q_OBJECT
private slots:
    void issuedWithWarrantyPrintsTheCard();
};

void WarrantyCardIssueTest::issuedWithWarrantyPrintsTheCard() {
    if (!havePdfToText())
        QSKIP("pdftotext (poppler-utils) is not installed");
    WorkDir dir;
    RecordingDialogs ui;
    FakeClock clock(QDateTime(QDate(2026, 12, 22), QTime(11, 0)));
    Program program;
    MainWindow& main = *program.mainWindow;
    main.tickClock();
    main.setCell(ColReceiptNo, 1, "1");
    main.setCell(ColClient, 1, "Иванов Иван");
    main.setCell(ColModel, 1, "Nokia 3310");
    main.setCell(ColImei, 1, "351234567890123");
    main.setCell(ColFault, 1, "не включается");
    main.setCell(ColReceived, 1, "20.12.2026");
    main.RecordCount = 1;
    main.CurrentRow = 1;
    main.refreshGrid();
    main.FirmInfo = "ООО Связь";
    program.warrantyTerms->termsMemo->setPlainText("Гарантия 3 месяца на выполненные работы.");
    ui.calls.clear();

    // No printer in the system: the print dialog offers its PDF writer, in the working folder.
    overridePrinterSystem(PrinterSystem{false, true});
    forgetPrinterChoice();
    ui.printerAnswers << true;
    ui.onModal = [&](QDialog& dialog) {
        if (&dialog == program.editIssueDialog) {
            program.editIssueDialog->issuedCheck->setChecked(true);
            program.editIssueDialog->warrantyCountEdit->setText("3");
            program.editIssueDialog->warrantyUnitBox->selectItem(1); // "месяцев"
            program.editIssueDialog->worksDoneEdit->setText("замена разъёма");
            program.editIssueDialog->okButton->click();
        } else if (&dialog == program.cardPrompt) {
            program.cardPrompt->yesButton->click();
        }
        return dialog.result();
    };
    program.editIssueDialog->loadAndShow();
    overridePrinterSystem(std::nullopt);
    const QString pdf = programPrinter().outputFileName();
    forgetPrinterChoice();

    QCOMPARE(ui.calls, QStringList({"modal: EditIssueDialog", "modal: CardPrompt", "printer"}));
    QCOMPARE(main.cell(ColIssued, 1), QStringLiteral("22.12.2026"));
    QCOMPARE(main.cell(ColWarranty, 1), QStringLiteral("3 месяца"));
    // The main window's status bar tells the same end date as the card, as soon as the
    // dialog has written the row.
    QCOMPARE(main.statusBar->currentMessage(),
             QStringLiteral("На гарантии до 22.03.2027, осталось 90 дней"));
    QVERIFY2(QFile::exists(pdf), qPrintable(pdf));
    const QString rule(130, '-');
    QCOMPARE(pdfText(pdf).lines,
             QStringList({"Гарантийный талон", "ООО Связь",
                          "Дата выдачи: 22.12.2026г. гарантийный срок работы телефона: 3 месяца",
                          "Гарантия действует до 22.03.2027 г.", "Ф.И.О.: Иванов Иван",
                          "Модель телефона: Nokia 3310", "IMEI: 351234567890123",
                          "Заявленная неисправность: не включается",
                          "Выполненные работы: замена разъёма", "Подпись мастера_____________",
                          rule, "Гарантийные обязательства",
                          "Гарантия 3 месяца на выполненные работы.", rule}));
    for (QWidget* w : QApplication::topLevelWidgets())
        QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
}

QTEST_MAIN(WarrantyCardIssueTest)
#include "tst_warranty_card_issue.moc"
