#pragma once
// "Просмотр" of the print prompts: the printout in Qt's print preview, drawn by the printer
// line stream on the preview's printer page by page, at the page size of the program's
// printer. The preview's own print command is the prompt's: it goes through the program's
// print dialog and prints exactly the printout shown, so it counts as printing.
#include "printing/line_stream.h"

#include <functional>

class QAction;
class QPrintPreviewDialog;
class QWidget;

struct PrintPreview {
    QString title;                         // the printout's name, in the caption
    std::function<void(LineStream&)> draw; // writes the whole printout, job included
    std::function<bool()> print;           // prints it; true when it printed
};

// Shows the preview modally through the dialog seam and returns true when the printout was
// printed from it (the preview then closes); closing the preview prints nothing. Throws
// ProgramError, as the print dialog does, when there is no printer to print on.
bool showPrintPreview(QWidget* owner, const PrintPreview& preview);

// The preview's print command (tests trigger it as the user's click would).
QAction* previewPrintAction(QPrintPreviewDialog& dialog);
