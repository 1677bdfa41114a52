// A warranty card printed from the prompt through the real Qt back end into a PDF file, read
// back with pdftotext: the lines the client gets, in their order, on one page.
#include "platform/integer_text.h"
#include "printing/card_prompt.h"
#include "printing/print_dialog.h"
#include "register/main_window.h"
#include "settings/warranty_terms.h"
#include "tests/support/pdf_text.h"
#include "tests/support/recording_dialogs.h"
#include "tests/support/work_dir.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QtTest>

class WarrantyCardPdfTest : public QObject {
    Q_OBJECT
private slots:
    void printsTheCardToPdf();
};

void WarrantyCardPdfTest::printsTheCardToPdf() {
    if (!havePdfToText())
        QSKIP("pdftotext (poppler-utils) is not installed");
    WorkDir dir;
    RecordingDialogs ui;
    MainWindow main;
    WarrantyTermsDialog terms(main);
    CardPrompt prompt(main);
    prompt.setWarrantyTerms(&terms);
    // The intake's wording is not linked here; for 12 "месяцев" it gives what this stand-in
    // gives, so the kept PDF shows the card as the program prints it.
    prompt.setPeriodText([](const QString& count, const QString& unit) {
        parseInteger(count);
        return count + QLatin1Char(' ') + unit;
    });
    main.setCell(ColReceiptNo, 1, "12");
    main.setCell(ColIssued, 1, "22.12.2026");
    main.setCell(ColClient, 1, "Иванов Иван Иванович");
    main.setCell(ColModel, 1, "Nokia 3310");
    main.setCell(ColImei, 1, "351234567890123");
    main.setCell(ColFault, 1, "не включается");
    main.RecordCount = 1;
    main.CurrentRow = 1;
    main.FirmInfo = "ООО \"Связь\", ул. Ленина, 1";
    QFont termsFont(QStringLiteral("Times New Roman"));
    termsFont.setPointSize(12);
    terms.termsMemo->setFont(termsFont);
    terms.termsMemo->setPlainText("Гарантия распространяется на выполненные работы.\n\n"
                                  "Гарантия не действует при следах вскрытия и влаги.");
    QLineEdit count(QStringLiteral("12"));
    QComboBox unit;
    unit.addItem(QStringLiteral("месяцев"));
    QLineEdit worksDone(QStringLiteral("замена разъёма питания"));

    // The print dialog answers yes on a printer that writes a PDF file.
    overridePrinterSystem(PrinterSystem{true, false});
    forgetPrinterChoice();
    QPrinter& printer = programPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    // The card's file is named for it in the register folder.
    const QString pdf = dir.file(QStringLiteral("Гарантийный талон 12.pdf"));
    ui.printerAnswers << true;
    ui.onModal = [&](QDialog& dialog) {
        prompt.yesButton->click();
        return dialog.result();
    };
    prompt.showForIssue({&count, &unit, &worksDone});
    overridePrinterSystem(std::nullopt);

    QCOMPARE(ui.errors(), QStringList());
    QVERIFY(QFile::exists(pdf));
    if (qEnvironmentVariableIsSet("ZAVLIN_KEEP_CARD_PDF"))
        QFile::copy(pdf, qEnvironmentVariable("ZAVLIN_KEEP_CARD_PDF"));
    const PdfText text = pdfText(pdf);
    QVERIFY2(!text.lines.isEmpty(), "pdftotext read nothing");
    QCOMPARE(text.pages, 1);

    const QString rule(130, QLatin1Char('-'));
    const QStringList expected = {
        "Гарантийный талон",
        "ООО \"Связь\", ул. Ленина, 1",
        "Дата выдачи: 22.12.2026г. гарантийный срок работы телефона: 12 месяцев",
        "Гарантия действует до 22.12.2027 г.",
        "Ф.И.О.: Иванов Иван Иванович",
        "Модель телефона: Nokia 3310",
        "IMEI: 351234567890123",
        "Заявленная неисправность: не включается",
        "Выполненные работы: замена разъёма питания",
        "Подпись мастера_____________",
        rule,
        "Гарантийные обязательства",
        "Гарантия распространяется на выполненные работы.",
        "Гарантия не действует при следах вскрытия и влаги.",
        rule,
    };
    QCOMPARE(text.lines, expected);
}

QTEST_MAIN(WarrantyCardPdfTest)
#include "tst_warranty_card_pdf.moc"
