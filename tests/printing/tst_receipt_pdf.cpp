// The receipt printed end to end through Qt's real printing back end to a PDF file, as the
// print dialog's "print to file" leaves the printer, and read back with pdftotext.
#include "tests/printing/receipt_print_check.h"

using namespace receipt_check;

class ReceiptPdfTest : public QObject {
    Q_OBJECT
private slots:
    void printsTheReceiptToAPdfFile();
    void aLongFooterGoesOnToASecondPage();
    void copiesArePrintedOnAPdfFile_data();
    void copiesArePrintedOnAPdfFile();
};

void ReceiptPdfTest::printsTheReceiptToAPdfFile() {
    if (!toolsPresent())
        QSKIP("pdftotext and pdftoppm (poppler-utils) are needed to read the PDF back");
    Shop shop;
    // A printer that writes PDF files: each printout is named for itself in the register
    // folder.
    const QString pdf = shop.dir.file(QStringLiteral("Квитанция %1.pdf").arg(shop.number));
    QPrinter& printer = programPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    shop.printFromMenu();
    QCOMPARE(shop.ui.calls,
             (QStringList{"confirm: Вы действительно хотите напечатать квитанцию для данной "
                          "записи?",
                          "printer"}));
    QCOMPARE(shop.main.cell(ColReceiptPrinted, 1), QStringLiteral("+"));
    QVERIFY(QFileInfo::exists(pdf));
    QCOMPARE(pdfText(pdf).pages, 1);
    const QStringList lines = pdfText(pdf).lines;
    QCOMPARE(lines, expectedLines(shop));

    // The same again from the menu: an identical second receipt.
    const QStringList first = pdfText(pdf).lines;
    QFile::remove(pdf);
    shop.printFromMenu();
    QCOMPARE(pdfText(pdf).lines, first);

    // Printed again with the first file kept: a second file beside it, the first untouched.
    const QByteArray firstBytes = shop.dir.read(QFileInfo(pdf).fileName());
    shop.printFromMenu();
    const QString again = shop.dir.file(QStringLiteral("Квитанция %1 (2).pdf").arg(shop.number));
    QVERIFY(QFileInfo::exists(again));
    QCOMPARE(pdfText(again).lines, first);
    QCOMPARE(shop.dir.read(QFileInfo(pdf).fileName()), firstBytes);
}

void ReceiptPdfTest::aLongFooterGoesOnToASecondPage() {
    if (!toolsPresent())
        QSKIP("pdftotext and pdftoppm (poppler-utils) are needed to read the PDF back");
    Shop shop;
    QStringList footer;
    for (int i = 1; i <= 120; ++i)
        footer << QStringLiteral("Строка условий %1").arg(i);
    shop.settings->footerMemo->setPlainText(footer.join(QLatin1Char('\n')));
    QPrinter& printer = programPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = shop.dir.file(QStringLiteral("long.pdf"));
    shop.ui.onPrinter = [pdf](QPrinter& chosen) { chosen.setOutputFileName(pdf); };
    printer.setPageSize(QPageSize(QPageSize::A4));
    shop.printFromMenu();
    QCOMPARE(pdfText(pdf).pages, 2);
    const QStringList lines = pdfText(pdf).lines;
    const QStringList expected =
        expectedLines(shop).mid(0, 13) + footer + QStringList{QString(130, QLatin1Char('-'))};
    QCOMPARE(lines, expected);
}

QTEST_MAIN(ReceiptPdfTest)
#include "tst_receipt_pdf.moc"

// A PDF file makes no copies of its own (QPrinter::supportsMultipleCopies() is false): the
// job is drawn as many times as copies were chosen, each copy from a page of its own.
void ReceiptPdfTest::copiesArePrintedOnAPdfFile_data() {
    QTest::addColumn<int>("copies");
    QTest::addColumn<bool>("longFooter");
    QTest::newRow("one copy") << 1 << false;
    QTest::newRow("two copies") << 2 << false;
    QTest::newRow("three copies") << 3 << false;
    QTest::newRow("two copies of two pages") << 2 << true;
}

void ReceiptPdfTest::copiesArePrintedOnAPdfFile() {
    QFETCH(int, copies);
    QFETCH(bool, longFooter);
    if (!toolsPresent())
        QSKIP("pdftotext and pdftoppm (poppler-utils) are needed to read the PDF back");
    Shop shop;
    if (longFooter) {
        QStringList footer;
        for (int i = 1; i <= 120; ++i)
            footer << QStringLiteral("Строка условий %1").arg(i);
        shop.settings->footerMemo->setPlainText(footer.join(QLatin1Char('\n')));
    }
    QPrinter& printer = programPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    const auto chooseFile = [&shop](const QString& name) {
        shop.ui.onPrinter = [path = shop.dir.file(name)](QPrinter& chosen) {
            chosen.setOutputFileName(path);
        };
    };
    chooseFile(QStringLiteral("single.pdf"));
    printer.setCopyCount(1);
    shop.printFromMenu();
    const PdfText single = pdfText(shop.dir.file(QStringLiteral("single.pdf")));
    QVERIFY(single.pages > 0);

    const QString pdf = shop.dir.file(QStringLiteral("copies.pdf"));
    chooseFile(QStringLiteral("copies.pdf"));
    printer.setCopyCount(copies);
    QVERIFY(!printer.supportsMultipleCopies());
    shop.printFromMenu();
    const PdfText printed = pdfText(pdf);
    QCOMPARE(printed.pages, copies * single.pages);
    QStringList expected;
    for (int copy = 0; copy < copies; ++copy)
        expected += single.lines;
    QCOMPARE(printed.lines, expected);
    for (int page = 1; page <= printed.pages; ++page)
        QCOMPARE(inkBands(pdf, page), inkBands(shop.dir.file(QStringLiteral("single.pdf")),
                                               (page - 1) % single.pages + 1));
}
