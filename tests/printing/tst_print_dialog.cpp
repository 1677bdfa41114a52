#include "platform/program_error.h"
#include "printing/print_dialog.h"
#include "printing/printer_line_stream.h"
#include "tests/support/recording_dialogs.h"
#include "tests/support/work_dir.h"

#include <QFileInfo>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QWidget>
#include <QtTest>

namespace {
const QString NoDefault = QStringLiteral("There is no default printer currently selected");

QString thrownBy(const std::function<void()>& action) {
    try {
        action();
    } catch (const ProgramError& e) {
        return e.text();
    }
    return {};
}
} // namespace

class PrintDialogTest : public QObject {
    Q_OBJECT
private slots:
    void init() { forgetPrinterChoice(); }
    void cleanup() {
        overridePrinterSystem(std::nullopt);
        forgetPrinterChoice();
    }

    void noPrinterAndNoPdfFailsBeforeShowingAnything();
    void withoutAPrinterThePdfWriterIsThePrinter();
    void theChoiceHoldsForTheWholeRun();
    void cancellingChoosesNothing();
    void qtsOwnDialogOffersAPdfFile();
    void eachPrintoutOpensOnAFileOfItsOwn();

    void firstSegmentAtTheTopLeftOfThePrintableArea();
    void printerThatCannotOpenIsNotValid();
};

void PrintDialogTest::noPrinterAndNoPdfFailsBeforeShowingAnything() {
    RecordingDialogs ui;
    overridePrinterSystem(PrinterSystem{false, false});
    QWidget owner;
    PrintDialog dialog(&owner);
    QCOMPARE(thrownBy([&] { dialog.Execute(); }), NoDefault);
    QVERIFY(ui.calls.isEmpty());
}

void PrintDialogTest::withoutAPrinterThePdfWriterIsThePrinter() {
    RecordingDialogs ui;
    WorkDir dir;
    overridePrinterSystem(PrinterSystem{false, true});
    ui.printerAnswers << true;
    PrintDialog dialog(nullptr);
    QVERIFY(dialog.Execute());
    QCOMPARE(ui.calls, QStringList{"printer"});
    QCOMPARE(programPrinter().outputFormat(), QPrinter::PdfFormat);
    QVERIFY(!programPrinter().outputFileName().isEmpty());
}

void PrintDialogTest::theChoiceHoldsForTheWholeRun() {
    RecordingDialogs ui;
    WorkDir dir;
    overridePrinterSystem(PrinterSystem{true, false});
    ui.printerAnswers << true << true << true;
    QWidget mainWindow, receiptPrompt, cardPrompt;
    PrintDialog first(&receiptPrompt);
    QVERIFY(first.Execute());
    QPrinter& chosen = programPrinter();
    chosen.setCopyCount(3);
    chosen.setOutputFileName(dir.file(QStringLiteral("chosen.pdf")));
    // The system loses its default printer: the printer chosen in this run still counts,
    // in each of the three dialogs, with its settings.
    overridePrinterSystem(PrinterSystem{false, false});
    PrintDialog second(&mainWindow);
    QVERIFY(second.Execute());
    PrintDialog third(&cardPrompt);
    QVERIFY(third.Execute());
    QCOMPARE(&programPrinter(), &chosen);
    QCOMPARE(programPrinter().copyCount(), 3);
    QCOMPARE(programPrinter().outputFileName(), dir.file(QStringLiteral("chosen.pdf")));
    QCOMPARE(ui.calls, (QStringList{"printer", "printer", "printer"}));
}

void PrintDialogTest::cancellingChoosesNothing() {
    RecordingDialogs ui;
    overridePrinterSystem(PrinterSystem{true, false});
    ui.printerAnswers << false;
    PrintDialog dialog(nullptr);
    QVERIFY(!dialog.Execute());
    // Nothing was chosen, so without a default printer the next dialog fails.
    overridePrinterSystem(PrinterSystem{false, false});
    QCOMPARE(thrownBy([&] { dialog.Execute(); }), NoDefault);
    QCOMPARE(ui.calls, QStringList{"printer"});
}

void PrintDialogTest::qtsOwnDialogOffersAPdfFile() {
#if defined(Q_OS_WIN)
    QSKIP("the system's own print dialog lists its PDF writer as an installed printer");
#else
    QVERIFY(currentPrinterSystem().dialogWritesPdf);
#endif
}

// What the dialog opens on, printout after printout, on a printer that writes PDF files.
void PrintDialogTest::eachPrintoutOpensOnAFileOfItsOwn() {
    RecordingDialogs ui;
    WorkDir dir;
    overridePrinterSystem(PrinterSystem{false, true});
    QStringList offered;
    ui.onPrinter = [&](QPrinter& printer) {
        offered << QFileInfo(printer.outputFileName()).fileName();
        // The printout is made: its file takes the name.
        QFile(printer.outputFileName()).open(QIODevice::WriteOnly);
    };
    ui.printerAnswers << true << true << true << true;
    PrintDialog dialog(nullptr);
    QVERIFY(dialog.Execute(QStringLiteral("Квитанция 12")));
    QVERIFY(dialog.Execute(QStringLiteral("Квитанция 12")));
    QVERIFY(dialog.Execute(QStringLiteral("Гарантийный талон 12")));
    // A number from a hand-made register cannot lead out of the register folder.
    QVERIFY(dialog.Execute(QStringLiteral("Квитанция ../../12")));
    QCOMPARE(offered, (QStringList{"Квитанция 12.pdf", "Квитанция 12 (2).pdf",
                                   "Гарантийный талон 12.pdf", "Квитанция .._.._12.pdf"}));
    QCOMPARE(QFileInfo(programPrinter().outputFileName()).absolutePath(),
             QFileInfo(dir.path()).absoluteFilePath());
}

void PrintDialogTest::firstSegmentAtTheTopLeftOfThePrintableArea() {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is needed to read the PDF back");
    WorkDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.file(QStringLiteral("corner.pdf")));
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(QMarginsF(20, 30, 20, 20), QPageLayout::Millimeter);
    {
        PrinterLineStream stream(printer);
        QFont font(QStringLiteral("Times New Roman"));
        font.setPointSize(20);
        stream.UseFont(PrintFont{font, Qt::black});
        stream.BeginJob();
        QCOMPARE(stream.pageWidth(), printer.width());
        stream.WriteText(QStringLiteral("EEEE"));
        stream.EndJob();
    }
    QProcess p;
    p.start(QStringLiteral("pdftotext"),
            {QStringLiteral("-bbox"), dir.file(QStringLiteral("corner.pdf")), QStringLiteral("-")});
    QVERIFY(p.waitForFinished(30000));
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    const QRegularExpressionMatch word =
        QRegularExpression(QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\"[^>]*>EEEE<"))
            .match(html);
    QVERIFY2(word.hasMatch(), qPrintable(html));
    // The printable area starts 20 mm from the left and 30 mm from the top (56.7 and 85 pt):
    // the letters stand right at that corner, within the font's own side bearing and the
    // space above a capital.
    const double left = word.captured(1).toDouble();
    const double top = word.captured(2).toDouble();
    QVERIFY2(left >= 56.0 && left < 59.0, qPrintable(word.captured(0)));
    QVERIFY2(top >= 84.5 && top < 92.0, qPrintable(word.captured(0)));
}

void PrintDialogTest::printerThatCannotOpenIsNotValid() {
    WorkDir dir;
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.file(QStringLiteral("no such folder/receipt.pdf")));
    PrinterLineStream stream(printer);
    QCOMPARE(thrownBy([&] { stream.BeginJob(); }), QStringLiteral("Printer selected is not valid"));
    QVERIFY(!stream.isOpen());
    QVERIFY(!PrinterLineStream::jobInProgress());
}

QTEST_MAIN(PrintDialogTest)
#include "tst_print_dialog.moc"
