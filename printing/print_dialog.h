#pragma once
// The print dialog of the main window and the two print prompts. The three share one
// printer for the whole run: once a printer has been chosen in any of them, every later
// dialog opens with that printer and its settings, copies included.
#include <QString>
#include <optional>

class QPrinter;
class QWidget;

// The one printer of the program, as the last confirmed print dialog left it.
QPrinter& programPrinter();

// What the system offers before any choice is made in this run.
struct PrinterSystem {
    bool hasDefaultPrinter = false; // an installed printer is the system's default
    // The platform's print dialog can write a PDF file; that counts as a printer, so a shop
    // without one can still hand the client a PDF.
    bool dialogWritesPdf = false;
};
PrinterSystem currentPrinterSystem();
// Tests stand in a system of their choice; nullopt asks the real one again.
void overridePrinterSystem(std::optional<PrinterSystem> system);
// Forgets the choice and the printer, as at the start of a run (tests).
void forgetPrinterChoice();
// The program's printer ready to draw on before any dialog: with nothing chosen yet and no
// default printer, it is the PDF writer. Throws ProgramError "There is no default printer
// currently selected" when there is nothing to print on.
QPrinter& preparedPrinter();

class PrintDialog {
public:
    explicit PrintDialog(QWidget* owner) : m_owner(owner) {}
    // Shows the print dialog through the dialog seam; true when the user confirmed, and the
    // chosen printer becomes the printer of the next job. Throws ProgramError "There is no
    // default printer currently selected" before showing anything when there is nothing to
    // print on.
    //
    // `printoutName` names the printout ("Квитанция 12"): when the printer writes a PDF file,
    // the dialog opens on a file of that name in the register folder that no file takes yet
    // ("Квитанция 12 (2).pdf" …), so no printout replaces another; the user may still change it.
    bool Execute(const QString& printoutName = QString());

private:
    QWidget* m_owner;
};
