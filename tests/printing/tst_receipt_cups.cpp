// The receipt printed through a real CUPS queue with the cups-pdf back end, on a private
// CUPS server this test starts when the machine allows it; otherwise the test says why and
// is skipped.
#include "tests/printing/receipt_print_check.h"

using namespace receipt_check;

namespace {
// The shop's receipt from the menu onto a PDF file.
void printToFile(Shop& shop, const QString& path) {
    QPrinter& printer = programPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    shop.ui.onPrinter = [path](QPrinter& chosen) { chosen.setOutputFileName(path); };
    shop.printFromMenu();
    shop.ui.onPrinter = nullptr;
}
} // namespace

class ReceiptCupsTest : public QObject {
    Q_OBJECT
private slots:
    // The server is up before anything in this process asks CUPS for its printers.
    void initTestCase() { m_cups = std::make_unique<PrivateCups>(); }
    void cleanupTestCase() { m_cups.reset(); }
    void printsThroughACupsQueue();
    void jobStartsAtTheCornerOfTheSheet();
    void theQueueMakesTheCopies();

private:
    std::unique_ptr<PrivateCups> m_cups;
};

void ReceiptCupsTest::printsThroughACupsQueue() {
    if (!toolsPresent())
        QSKIP("pdftotext and pdftoppm (poppler-utils) are needed to read the PDF back");
    PrivateCups& cups = *m_cups;
    if (!cups.whyNot.isEmpty())
        QSKIP(qPrintable(QStringLiteral("no CUPS queue to print through: ") + cups.whyNot));
    QVERIFY2(QPrinterInfo::availablePrinterNames().contains(cups.queue),
             qPrintable(QPrinterInfo::availablePrinterNames().join(QLatin1Char(','))));

    Shop shop;
    const QString folder = cupsPdfFolder();

    // The same receipt on a PDF file first, to compare the spooler's pages with.
    const QString direct = shop.dir.file(QStringLiteral("direct.pdf"));
    printToFile(shop, direct);
    const int directBands = inkBands(direct, 1);
    QVERIFY(directBands >= expectedLines(shop).size() - 2);

    QPrinter& printer = programPrinter();
    printer.setOutputFormat(QPrinter::NativeFormat);
    printer.setOutputFileName(QString());
    printer.setPrinterName(cups.queue);
    printer.setPageSize(QPageSize(QPageSize::A4));
    QCOMPARE(printer.printerName(), cups.queue);

    // The prompt's "Да", as after a new receipt. The printout's name does not turn the queue
    // into a PDF file: the job reaches CUPS.
    shop.ui.printerAnswers << true;
    shop.ui.onModal = [](QDialog& d) {
        static_cast<ReceiptPrompt&>(d).yesButton->click();
        return d.result();
    };
    QDialog beneath;
    shop.prompt->showForNewReceipt(beneath);
    QCOMPARE(shop.main.cell(ColReceiptPrinted, 1), QStringLiteral("+"));
    QVERIFY2(shop.ui.messages().isEmpty(), qPrintable(shop.ui.messages().join(QLatin1Char('|'))));

    const QString first = cups.waitForNextJobPdf(folder);
    QVERIFY2(!first.isEmpty(), qPrintable(cups.whyNot));
    // The spooler's PDF is drawn again by Ghostscript, which keeps the look of the page but
    // not the letters' codes: its pages are compared by eye, line by line.
    const int firstPages = pdfText(first).pages;
    const int firstBands = inkBands(first, 1);
    QFile::remove(first);
    QCOMPARE(firstPages, 1);
    QCOMPARE(firstBands, directBands);

    // A footer too long for one page: the job has two, like the PDF file.
    QStringList footer;
    for (int i = 1; i <= 120; ++i)
        footer << QStringLiteral("Строка условий %1").arg(i);
    shop.settings->footerMemo->setPlainText(footer.join(QLatin1Char('\n')));
    const QString directLong = shop.dir.file(QStringLiteral("direct-long.pdf"));
    printToFile(shop, directLong);
    QCOMPARE(pdfText(directLong).pages, 2);
    printer.setOutputFormat(QPrinter::NativeFormat);
    printer.setOutputFileName(QString());
    printer.setPrinterName(cups.queue);
    shop.printFromMenu();
    const QString second = cups.waitForNextJobPdf(folder);
    QVERIFY2(!second.isEmpty(), qPrintable(cups.whyNot));
    const QList<int> secondLook = {pdfText(second).pages, inkBands(second, 1), inkBands(second, 2)};
    QFile::remove(second);
    QCOMPARE(secondLook, (QList<int>{2, inkBands(directLong, 1), inkBands(directLong, 2)}));
}

// cups-pdf's queue reports the whole A4 sheet as printable (ImageableArea "0 0 595 842"): a
// job's first segment stands at the sheet's corner and its lines reach the right edge.
void ReceiptCupsTest::jobStartsAtTheCornerOfTheSheet() {
    if (!toolsPresent())
        QSKIP("pdftotext and pdftoppm (poppler-utils) are needed to read the PDF back");
    PrivateCups& cups = *m_cups;
    if (!cups.whyNot.isEmpty())
        QSKIP(qPrintable(QStringLiteral("no CUPS queue to print through: ") + cups.whyNot));
    installFontSubstitutes();
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(cups.queue);
    printer.setPageSize(QPageSize(QPageSize::A4));
    const QSizeF area = printCornerProbe(printer);
    const QString pdf = cups.waitForNextJobPdf(cupsPdfFolder());
    QVERIFY2(!pdf.isEmpty(), qPrintable(cups.whyNot));
    const QRectF ink = inkBounds(pdf, 1);
    QFile::remove(pdf);
    verifyProbeAtTheSheetsCorner(area, ink, 1.0);
}

// A CUPS queue makes the copies itself: two copies chosen give the two pages of two receipts,
// not four.
void ReceiptCupsTest::theQueueMakesTheCopies() {
    if (!toolsPresent())
        QSKIP("pdftotext and pdftoppm (poppler-utils) are needed to read the PDF back");
    PrivateCups& cups = *m_cups;
    if (!cups.whyNot.isEmpty())
        QSKIP(qPrintable(QStringLiteral("no CUPS queue to print through: ") + cups.whyNot));
    Shop shop;
    QPrinter& printer = programPrinter();
    printer.setOutputFormat(QPrinter::NativeFormat);
    printer.setPrinterName(cups.queue);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setCopyCount(2);
    QVERIFY(printer.supportsMultipleCopies());
    shop.printFromMenu();
    const QString pdf = cups.waitForNextJobPdf(cupsPdfFolder());
    QVERIFY2(!pdf.isEmpty(), qPrintable(cups.whyNot));
    const int pages = pdfText(pdf).pages;
    QFile::remove(pdf);
    QCOMPARE(pages, 2);
}

QTEST_MAIN(ReceiptCupsTest)
#include "tst_receipt_cups.moc"
