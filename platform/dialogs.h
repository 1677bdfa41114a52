#pragma once
// Everything that waits for a person goes through this one seam, so nothing blocks a test:
// the real implementation shows Qt's dialogs, the test double records what was asked and
// answers from a queue (tests/support/recording_dialogs.h). It is not called Ui: that name is
// the namespace of the windows' Designer forms.
#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <optional>

class QDialog;
class QPrinter;
class QUrl;
class QWidget;

struct FontChoice {
    QFont font;
    QColor color = Qt::black;
};

// A file chosen in the save dialog, and which of the offered file types was chosen with it.
struct SaveChoice {
    QString path;
    int typeIndex = 0;
};

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // Plain message box: caption "Zavlin", the text, one OK button.
    virtual void message(const QString& text) = 0;
    // Confirmation box with Yes and Cancel; true only for Yes.
    virtual bool confirm(const QString& text) = 0;
    // The program-wide error display: error icon, caption "Zavlin", the text as given.
    virtual void error(const QString& text) = 0;
    // Shows a window modally and returns its result code.
    virtual int showModal(QDialog& dialog) = 0;
    // The system font dialog; nullopt when cancelled.
    virtual std::optional<FontChoice> chooseFont(const FontChoice& initial, QWidget* parent) = 0;
    // The system colour dialog; nullopt when cancelled.
    virtual std::optional<QColor> chooseColor(const QColor& initial, QWidget* parent) = 0;
    // The system print dialog on the given printer; true when the user confirms.
    virtual bool choosePrinter(QPrinter& printer, QWidget* parent) = 0;
    // The system's save dialog, opened on `suggestedPath`, offering the file types given as
    // name filters ("… (*.csv)"), the first chosen; asks before replacing a file. nullopt
    // when cancelled.
    virtual std::optional<SaveChoice> chooseSaveFile(const QString& caption,
                                                     const QString& suggestedPath,
                                                     const QStringList& types, QWidget* parent) = 0;
    // The system folder dialog, opening at `initial`; an empty text when cancelled.
    virtual QString chooseFolder(const QString& initial, QWidget* parent) = 0;
    // The shell's "open" action on an address.
    virtual void openUrl(const QUrl& url) = 0;
};

// The seam the program talks through; setDialogs(nullptr) goes back to the real dialogs.
Dialogs& dialogs();
void setDialogs(Dialogs* replacement);
