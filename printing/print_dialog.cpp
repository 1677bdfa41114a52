#include "printing/print_dialog.h"

#include "platform/dialogs.h"
#include "platform/file_names.h"
#include "platform/program_error.h"

#include <QDir>
#include <QPrinter>
#include <QPrinterInfo>
#include <memory>

namespace {
std::unique_ptr<QPrinter> g_printer;
bool g_chosen = false;
std::optional<PrinterSystem> g_override;
} // namespace

QPrinter& programPrinter() {
    if (!g_printer)
        g_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *g_printer;
}

PrinterSystem currentPrinterSystem() {
    if (g_override)
        return *g_override;
    PrinterSystem system;
    const QPrinterInfo defaultPrinter = QPrinterInfo::defaultPrinter();
    system.hasDefaultPrinter =
        !defaultPrinter.isNull() &&
        QPrinterInfo::availablePrinterNames().contains(defaultPrinter.printerName());
#if defined(Q_OS_WIN)
    // The native dialog lists only installed printers; a PDF writer is one of them.
    system.dialogWritesPdf = false;
#else
    // Qt's own dialog always offers "Print to File (PDF)".
    system.dialogWritesPdf = true;
#endif
    return system;
}

void overridePrinterSystem(std::optional<PrinterSystem> system) {
    g_override = system;
}

void forgetPrinterChoice() {
    g_printer.reset();
    g_chosen = false;
}

QPrinter& preparedPrinter() {
    QPrinter& printer = programPrinter();
    if (!g_chosen) {
        const PrinterSystem system = currentPrinterSystem();
        if (!system.hasDefaultPrinter) {
            if (!system.dialogWritesPdf)
                throw ProgramError(
                    QStringLiteral("There is no default printer currently selected"));
            // Nothing installed to print on: the dialog opens on its PDF writer.
            printer.setOutputFormat(QPrinter::PdfFormat);
            if (printer.outputFileName().isEmpty())
                printer.setOutputFileName(
                    QDir::current().absoluteFilePath(QStringLiteral("Zavlin.pdf")));
        }
    }
    return printer;
}

bool PrintDialog::Execute(const QString& printoutName) {
    QPrinter& printer = preparedPrinter();
    if (!printoutName.isEmpty()) {
        if (printer.outputFormat() == QPrinter::PdfFormat)
            printer.setOutputFileName(freeFilePath(QDir::currentPath(), safeFileName(printoutName),
                                                   QStringLiteral(".pdf")));
        // Qt's own dialog names a PDF file after the document when the user turns to it.
        printer.setDocName(safeFileName(printoutName));
    }
    if (!dialogs().choosePrinter(printer, m_owner))
        return false;
    g_chosen = true;
    return true;
}
