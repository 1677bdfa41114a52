#include "printing/print_preview.h"

#include "platform/dialogs.h"
#include "printing/print_dialog.h"
#include "printing/printer_line_stream.h"

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>

namespace {
// Tall enough to read a whole page of the printout on a shop's screen.
void sizeToScreen(QPrintPreviewDialog& dialog) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize available = screen ? screen->availableSize() : QSize(1024, 768);
    const int height = available.height() * 9 / 10;
    dialog.resize(std::min(available.width(), height * 3 / 4 + 120), height);
}
} // namespace

QAction* previewPrintAction(QPrintPreviewDialog& dialog) {
    const QString print = QCoreApplication::translate("QPrintPreviewDialog", "Print");
    for (QAction* action : dialog.findChildren<QAction*>())
        if (action->text() == print)
            return action;
    return nullptr;
}

bool showPrintPreview(QWidget* owner, const PrintPreview& preview) {
    QPrinter& printer = preparedPrinter();
    printer.setDocName(preview.title);
    QPrintPreviewDialog dialog(&printer, owner);
    dialog.setObjectName(QStringLiteral("PrintPreview"));
    sizeToScreen(dialog);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&preview](QPrinter* target) {
                         // No exception crosses the preview's event loop: a page that cannot
                         // be drawn stays empty, and printing tells the failure.
                         try {
                             PrinterLineStream stream(*target);
                             preview.draw(stream);
                         } catch (const std::exception&) {
                         }
                     });
    // Qt's print command would print on a dialog of its own, with page ranges the printouts do
    // not have, and the prompt would never learn that it printed.
    bool printed = false;
    if (QAction* print = previewPrintAction(dialog)) {
        QObject::disconnect(print, nullptr, &dialog, nullptr);
        QObject::connect(print, &QAction::triggered, &dialog, [&] {
            if (preview.print()) {
                printed = true;
                dialog.accept();
            }
        });
    }
    dialogs().showModal(dialog);
    return printed;
}
