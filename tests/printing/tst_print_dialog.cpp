#include "platform/dialogs.h"
#include "platform/fonts.h"
#include "platform/program_error.h"
#include "printing/print_dialog.h"
#include "printing/printer_line_stream.h"
#include "tests/printing/receipt_print_check.h"
#include "tests/support/recording_dialogs.h"
#include "tests/support/work_dir.h"

#include <QApplication>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>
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
    void qtsOwnDialogOffersNoPageRange();
    void eachPrintoutOpensOnAFileOfItsOwn();

    void firstSegmentAtTheTopLeftOfThePrintableArea_data();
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

// The dialog offers the printer, its properties, the copies and a PDF file, never a range of
// pages or a selection: a printout is printed whole. Qt's own dialog shows its range group
// whatever its options say, so what it shows is looked at, with the options pane opened.
void PrintDialogTest::qtsOwnDialogOffersNoPageRange() {
#if defined(Q_OS_WIN)
    QSKIP("the system's own print dialog follows its options");
#else
    WorkDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.file(QStringLiteral("range.pdf")));
    printer.setPrintRange(QPrinter::PageRange); // as a dialog with a range would have left it
    printer.setFromTo(2, 3);
    QStringList offered;
    bool shown = false;
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QPrintDialog*>(w);
            if (!dialog || !dialog->isVisible())
                continue;
            shown = true;
            // "Параметры >>" opens the pane with the copies and the page choices.
            for (QPushButton* button : dialog->findChildren<QPushButton*>())
                if (button->text().contains(QLatin1String(">>")))
                    button->click();
            for (const char* name :
                 {"printRange", "from", "to", "pagesRadioButton", "pagesLineEdit", "printSelection",
                  "printCurrentPage", "pageSetCombo"})
                for (QWidget* control : dialog->findChildren<QWidget*>(QLatin1String(name)))
                    if (control->isVisible())
                        offered << QLatin1String(name);
            if (QWidget* copies = dialog->findChild<QWidget*>(QStringLiteral("copies"));
                !copies || !copies->isVisible())
                offered << QStringLiteral("no copies box");
            dialog->accept();
        }
    });
    QVERIFY(dialogs().choosePrinter(printer, nullptr));
    QVERIFY(shown);
    QCOMPARE(offered, QStringList());
    QCOMPARE(printer.printRange(), QPrinter::AllPages);
    QCOMPARE(printer.outputFormat(), QPrinter::PdfFormat); // printing to a file stays
#endif
}

// A PDF file's printable area is the whole sheet: the first segment of a job stands at its
// corner and a line runs to its right edge, whatever margins the printer's page set-up holds
// (Qt gives a PDF printer 10 points of its own).
void PrintDialogTest::firstSegmentAtTheTopLeftOfThePrintableArea_data() {
    QTest::addColumn<QMarginsF>("margins"); // in millimetres; none: the printer's own
    QTest::newRow("as the print dialog leaves a PDF file") << QMarginsF();
    QTest::newRow("margins set in the page set-up") << QMarginsF(20, 30, 20, 20);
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
    QFETCH(QMarginsF, margins);
    if (!receipt_check::toolsPresent())
        QSKIP("pdftotext and pdftoppm (poppler-utils) are needed to read the PDF back");
    installFontSubstitutes();
    WorkDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.file(QStringLiteral("corner.pdf")));
    printer.setPageSize(QPageSize(QPageSize::A4));
    if (!margins.isNull())
        printer.setPageMargins(margins, QPageLayout::Millimeter);
    const QSizeF area = receipt_check::printCornerProbe(printer);
    const QRectF ink = receipt_check::inkBounds(dir.file(QStringLiteral("corner.pdf")), 1);
    receipt_check::verifyProbeAtTheSheetsCorner(area, ink, 0.5);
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
