// The receipt printed through a real CUPS queue with the cups-pdf back end, on a private
// CUPS server this test starts when the machine allows it; otherwise the test says why and
// is skipped.
#include "tests/printing/receipt_print_check.h"

using namespace receipt_check;

namespace {
// The PDF cups-pdf made of job `id` of the queue: a new file in its folder, once CUPS has
// completed the job. Empty, with the reason in cups.whyNot, when there is none.
QString waitForJobPdf(PrivateCups& cups, int id, const QString& folder, const QStringList& before) {
    const QString job = cups.queue + QLatin1Char('-') + QString::number(id);
    bool completed = false;
    for (int i = 0; i < 300 && !completed; ++i) {
        completed = cups.lp({QStringLiteral("-W"), QStringLiteral("completed"),
                             QStringLiteral("-o"), cups.queue})
                        .contains(job + QLatin1Char(' '));
        if (!completed)
            QTest::qWait(100);
    }
    if (!completed) {
        cups.whyNot = QStringLiteral("job %1 did not complete: %2")
                          .arg(job, cups.lp({QStringLiteral("-l"), QStringLiteral("-o")}));
        return {};
    }
    const QString suffix = QStringLiteral("job_%1.pdf").arg(id);
    for (int i = 0; i < 50; ++i) {
        for (const QString& name : QDir(folder).entryList(QDir::Files, QDir::Time))
            if (!before.contains(name) && name.endsWith(suffix))
                return folder + QLatin1Char('/') + name;
        QTest::qWait(100);
    }
    cups.whyNot = QStringLiteral("no %1 in %2").arg(suffix, folder);
    return {};
}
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
    const QStringList before = QDir(folder).entryList(QDir::Files);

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

    const QString first = waitForJobPdf(cups, 1, folder, before);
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
    const QString second = waitForJobPdf(cups, 2, folder, before);
    QVERIFY2(!second.isEmpty(), qPrintable(cups.whyNot));
    const QList<int> secondLook = {pdfText(second).pages, inkBands(second, 1), inkBands(second, 2)};
    QFile::remove(second);
    QCOMPARE(secondLook, (QList<int>{2, inkBands(directLong, 1), inkBands(directLong, 2)}));
}

QTEST_MAIN(ReceiptCupsTest)
#include "tst_receipt_cups.moc"
