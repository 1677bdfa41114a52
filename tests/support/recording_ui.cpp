/*
 * Plays the user for code that talks through the Ui seam, from construction until destruction.
 * Questions are logged as text in one list, and replies come from a separate queue per kind of
 * question, first in, first out. The text log is also the source for messages() and errors(),
 * which pick out their entries by prefix.
 */
#include "tests/support/recording_ui.h"

#include <QDialog>
#include <QUrl>

RecordingUi::RecordingUi() { setUi(this); }
RecordingUi::~RecordingUi() { setUi(nullptr); }

QStringList RecordingUi::messages() const {
    QStringList out;
    for (const QString& call : calls)
        if (call.startsWith(QLatin1String("message: ")))
            out << call.mid(9);
    return out;
}

QStringList RecordingUi::errors() const {
    QStringList out;
    // Cuts off the 7 characters of "error: ", leaving the text as error() received it.
    for (const QString& call : calls)
        if (call.startsWith(QLatin1String("error: ")))
            out << call.mid(7);
    return out;
}

void RecordingUi::message(const QString& text) { calls << QStringLiteral("message: ") + text; }

bool RecordingUi::confirm(const QString& text) {
    calls << QStringLiteral("confirm: ") + text;
    return confirmAnswers.isEmpty() ? false : confirmAnswers.dequeue();
}

void RecordingUi::error(const QString& text) { calls << QStringLiteral("error: ") + text; }

int RecordingUi::showModal(QDialog& dialog) {
    calls << QStringLiteral("modal: ") + dialog.objectName();
    // Without a callback the dialog is never shown and counts as rejected, so a test can't hang on
    // an unplanned window.
    if (!onModal)
        return QDialog::Rejected;
    dialog.setModal(true);
    dialog.show();
    const int result = onModal(dialog);
    dialog.hide();
    return result;
}

std::optional<FontChoice> RecordingUi::chooseFont(const FontChoice& initial, QWidget*) {
    calls << QStringLiteral("font");
    fontInitials << initial;
    return fontAnswers.isEmpty() ? std::nullopt : fontAnswers.dequeue();
}

std::optional<QColor> RecordingUi::chooseColor(const QColor& initial, QWidget*) {
    calls << QStringLiteral("colour");
    colourInitials << initial;
    return colourAnswers.isEmpty() ? std::nullopt : colourAnswers.dequeue();
}

bool RecordingUi::choosePrinter(QPrinter&, QWidget*) {
    calls << QStringLiteral("printer");
    // The printer is left as the caller set it up; a true answer means going on with those
    // settings.
    return printerAnswers.isEmpty() ? false : printerAnswers.dequeue();
}

void RecordingUi::openUrl(const QUrl& url) {
    calls << QStringLiteral("open: ") + url.toString();
    openedUrls << url;
}
