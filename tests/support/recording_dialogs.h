#pragma once
// The test double of the dialog seam: records every question the program asks and answers
// from queues the test fills. An unexpected question with an empty queue gets the
// cautious answer (Cancel, no font, no colour, no printer) and is still recorded.
#include "platform/dialogs.h"

#include <QQueue>
#include <QStringList>
#include <functional>

class RecordingDialogs : public Dialogs {
public:
    RecordingDialogs();           // installs itself as the program's seam
    ~RecordingDialogs() override; // and puts the real dialogs back

    // What was asked, in order, as "message: <text>", "confirm: <text>", "error: <text>",
    // "modal: <objectName>", "font", "colour", "printer", "save: <caption>|<path>", "folder",
    // "open: <url>".
    QStringList calls;
    QStringList messages() const;
    QStringList errors() const;

    QQueue<bool> confirmAnswers;
    QQueue<std::optional<FontChoice>> fontAnswers;
    QQueue<std::optional<QColor>> colourAnswers;
    QQueue<bool> printerAnswers;
    // What the user does in the print dialog before answering (choose a file, a printer).
    std::function<void(QPrinter&)> onPrinter;
    // "save: <caption>|<suggested path>"; the types offered by the last save dialog.
    QQueue<std::optional<SaveChoice>> saveAnswers;
    QStringList saveTypes;
    QQueue<QString> folderAnswers; // an empty text is a cancelled folder dialog
    // Runs instead of exec() for a modal window, with the window visible; returns its result.
    std::function<int(QDialog&)> onModal;
    QList<QUrl> openedUrls;
    QList<FontChoice> fontInitials; // the font each font dialog opened with
    QList<QColor> colourInitials;   // the colour each colour dialog opened with

    void message(const QString& text) override;
    bool confirm(const QString& text) override;
    void error(const QString& text) override;
    int showModal(QDialog& dialog) override;
    std::optional<FontChoice> chooseFont(const FontChoice& initial, QWidget* parent) override;
    std::optional<QColor> chooseColor(const QColor& initial, QWidget* parent) override;
    bool choosePrinter(QPrinter& printer, QWidget* parent) override;
    std::optional<SaveChoice> chooseSaveFile(const QString& caption, const QString& suggestedPath,
                                             const QStringList& types, QWidget* parent) override;
    QString chooseFolder(const QString& initial, QWidget* parent) override;
    void openUrl(const QUrl& url) override;
};
