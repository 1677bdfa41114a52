#pragma once
// The program's ten windows, created once in their fixed order and living until the end.
#include <QStringList>
#include <functional>
#include <memory>

class MainWindow;
class NewReceiptDialog;
class EditIssueDialog;
class ReportWindow;
class ReceiptPrompt;
class AboutBox;
class ReceiptSettingsDialog;
class CardPrompt;
class WarrantyTermsDialog;
class GeneralSettingsDialog;
class BackupKeeper;
class BackupWindow;

struct Program {
    Program();
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Owned here; each later window has the main window as its parent.
    std::unique_ptr<MainWindow> mainWindow;
    NewReceiptDialog* newReceiptDialog = nullptr;
    EditIssueDialog* editIssueDialog = nullptr;
    ReportWindow* reportWindow = nullptr;
    ReceiptPrompt* receiptPrompt = nullptr;
    AboutBox* aboutBox = nullptr;
    ReceiptSettingsDialog* receiptSettings = nullptr;
    CardPrompt* cardPrompt = nullptr;
    WarrantyTermsDialog* warrantyTerms = nullptr;
    GeneralSettingsDialog* generalSettings = nullptr;
    // The automatic backup copies and their window, made after the ten.
    BackupKeeper* backupKeeper = nullptr;
    BackupWindow* backupWindow = nullptr;
    // A backup copy was restored: the register must be read anew, by a new Program.
    bool reopenRequested = false;

private:
    void connectCommands();
};

// Runs the program until its main window closes, starting all its windows anew each time a
// restored backup copy asks for it; `started` (tests) is told of each start once its main
// window is shown. Returns the event loop's result.
int runProgram(const std::function<void(Program&)>& started = {});

// Application title, icon, and Qt's own dialogs in Russian.
void prepareApplication();

// Where the Russian texts of Qt's dialogs are looked for, first found first: beside the
// program (the Windows layout), in the installed share/zavlin/translations, then in Qt's.
QStringList translationFolders(const QString& programFolder);
