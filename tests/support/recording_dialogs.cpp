/*
 * Answers the program's dialogs without a user. Each call first adds a prefixed line to one shared
 * log, then takes its answer from the front of that dialog's own queue, so answers must be queued
 * in the order the questions will come. Modal windows are driven by a callback instead. The object
 * registers itself on construction and clears that on destruction, so it has to outlive the code
 * that asks.
 */
#include "tests/support/recording_dialogs.h"

#include <QDialog>
#include <QUrl>

RecordingDialogs::RecordingDialogs() {
    setDialogs(this);
}
RecordingDialogs::~RecordingDialogs() {
    setDialogs(nullptr);
}

QStringList RecordingDialogs::messages() const {
    QStringList out;
    // The offset 9 is the length of "message: "; the prefix here, in message() and the offset must
    // change together.
    for (const QString& call : calls)
        if (call.startsWith(QLatin1String("message: ")))
            out << call.mid(9);
    return out;
}

QStringList RecordingDialogs::errors() const {
    QStringList out;
    for (const QString& call : calls)
        if (call.startsWith(QLatin1String("error: ")))
            out << call.mid(7);
    return out;
}

void RecordingDialogs::message(const QString& text) {
    calls << QStringLiteral("message: ") + text;
}

bool RecordingDialogs::confirm(const QString& text) {
    calls << QStringLiteral("confirm: ") + text;
    return confirmAnswers.isEmpty() ? false : confirmAnswers.dequeue();
}

void RecordingDialogs::error(const QString& text) {
    calls << QStringLiteral("error: ") + text;
}

int RecordingDialogs::showModal(QDialog& dialog) {
    calls << QStringLiteral("modal: ") + dialog.objectName();
    if (!onModal)
        return QDialog::Rejected;
    // show() returns at once, unlike exec(), so the callback acts on a visible window. Its return
    // value is the result: an accept() inside it doesn't change what the caller gets.
    dialog.setModal(true);
    dialog.show();
    const int result = onModal(dialog);
    dialog.hide();
    return result;
}

std::optional<FontChoice> RecordingDialogs::chooseFont(const FontChoice& initial, QWidget*) {
    calls << QStringLiteral("font");
    fontInitials << initial;
    // A queued nullopt is a cancel that uses up one answer, so later answers keep their place.
    return fontAnswers.isEmpty() ? std::nullopt : fontAnswers.dequeue();
}

std::optional<QColor> RecordingDialogs::chooseColor(const QColor& initial, QWidget*) {
    calls << QStringLiteral("colour");
    colourInitials << initial;
    return colourAnswers.isEmpty() ? std::nullopt : colourAnswers.dequeue();
}

bool RecordingDialogs::choosePrinter(QPrinter& printer, QWidget*) {
    calls << QStringLiteral("printer");
    // Runs before the answer is taken, so the callback may still queue one, and its changes to the
    // printer stay even when the answer is false.
    if (onPrinter)
        onPrinter(printer);
    return printerAnswers.isEmpty() ? false : printerAnswers.dequeue();
}

std::optional<SaveChoice> RecordingDialogs::chooseSaveFile(const QString& caption,
                                                           const QString& suggestedPath,
                                                           const QStringList& types, QWidget*) {
    // Both texts go in by one arg() call, so a "%2" inside the caption is kept as text.
    calls << QStringLiteral("save: %1|%2").arg(caption, suggestedPath);
    saveTypes = types;
    return saveAnswers.isEmpty() ? std::nullopt : saveAnswers.dequeue();
}

QString RecordingDialogs::chooseFolder(const QString&, QWidget*) {
    calls << QStringLiteral("folder");
    return folderAnswers.isEmpty() ? QString() : folderAnswers.dequeue();
}

void RecordingDialogs::openUrl(const QUrl& url) {
    calls << QStringLiteral("open: ") + url.toString();
    openedUrls << url;
}
