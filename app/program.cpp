#include "app/program.h"

#include "backup/backup_keeper.h"
#include "backup/backup_window.h"
#include "backup/restore.h"
#include "platform/dialogs.h"

#include "platform/pictures.h"

#include "intake/edit_issue_dialog.h"
#include "intake/new_receipt_dialog.h"
#include "intake/warranty_wording.h"
#include "platform/fonts.h"
#include "printing/card_prompt.h"
#include "printing/receipt_prompt.h"
#include "register/main_window.h"
#include "reports/report_window.h"
#include "settings/about_box.h"
#include "settings/general_settings.h"
#include "settings/receipt_settings.h"
#include "settings/warranty_terms.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>

Program::Program() {
    // A restore cut short by a kill is finished before anything reads the register.
    if (const QString interrupted = backup::finishInterruptedRestore(backup::copiesFolderPath());
        !interrupted.isEmpty())
        dialogs().message(interrupted);
    // Creating the main window runs its whole start-up before the other windows exist.
    mainWindow = std::make_unique<MainWindow>();
    MainWindow& main = *mainWindow;
    newReceiptDialog = new NewReceiptDialog(main, &main);
    editIssueDialog = new EditIssueDialog(main, &main);
    reportWindow = new ReportWindow(main, &main);
    receiptPrompt = new ReceiptPrompt(main, &main);
    aboutBox = new AboutBox(&main);
    receiptSettings = new ReceiptSettingsDialog(main, &main);
    cardPrompt = new CardPrompt(main, &main);
    warrantyTerms = new WarrantyTermsDialog(main, &main);
    generalSettings = new GeneralSettingsDialog(main, &main);
    backupKeeper = new BackupKeeper(&main);
    backupWindow = new BackupWindow(*backupKeeper, &main);

    newReceiptDialog->setPrintPrompt(receiptPrompt);
    editIssueDialog->setCardPrompt(cardPrompt);
    receiptPrompt->setReceiptSettings(receiptSettings);
    cardPrompt->setWarrantyTerms(warrantyTerms);
    // The card prints its period in the same wording the issue dialog stores.
    cardPrompt->setPeriodText(WarrantyPeriodText);
    connectCommands();
    backupKeeper->start(main.registerReadWhole());
}

Program::~Program() = default;

void Program::connectCommands() {
    MainWindow::Commands& c = mainWindow->commands;
    c.newReceipt = [this] { newReceiptDialog->prepareAndShow(); };
    c.editAndIssue = [this] { editIssueDialog->loadAndShow(); };
    c.printReceipt = [this] { receiptPrompt->printFromMenu(); };
    c.report = [this] { reportWindow->openFromMainWindow(); };
    c.exportCsv = [this] { reportWindow->exportRegister(); };
    c.receiptSettings = [this] { receiptSettings->openFromMainWindow(); };
    c.warrantyTerms = [this] { warrantyTerms->openFromMainWindow(); };
    c.generalSettings = [this] { generalSettings->openFromMainWindow(); };
    c.about = [this] { aboutBox->openFromMainWindow(); };
    c.backups = [this] { backupWindow->openFromMainWindow(); };
    // Every window holds what it read from the files at start-up (the footer memos, the
    // fonts, the currency), so after a restore the program starts anew on the same lock,
    // rather than mending each window's state by hand.
    backupWindow->onRestored = [this] {
        reopenRequested = true;
        QTimer::singleShot(0, mainWindow.get(), [this] { mainWindow->close(); });
    };
}

int runProgram(const std::function<void(Program&)>& started) {
    // A restored backup copy ends the windows and starts them anew, still under the lock.
    for (;;) {
        Program program;
        program.mainWindow->show();
        if (started)
            started(program);
        const int result = QApplication::exec();
        if (!program.reopenRequested)
            return result;
    }
}

QStringList translationFolders(const QString& programFolder) {
    const QDir beside(programFolder);
    return {beside.filePath(QStringLiteral("translations")),
            QDir::cleanPath(beside.filePath(QStringLiteral("../share/zavlin/translations"))),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
}

void prepareApplication() {
    QApplication::setApplicationName(QStringLiteral("Zavlin"));
    installFontSubstitutes();
    auto* qtTranslator = new QTranslator(qApp);
    for (const QString& folder : translationFolders(QCoreApplication::applicationDirPath()))
        if (qtTranslator->load(QLocale(QLocale::Russian), QStringLiteral("qtbase"),
                               QStringLiteral("_"), folder)) {
            QApplication::installTranslator(qtTranslator);
            break;
        }
    // The window frames, the task bar and a Wayland desktop's menu entry show the icon.
    QApplication::setWindowIcon(pictureIcon(Picture::AppIcon));
    QGuiApplication::setDesktopFileName(QStringLiteral("zavlin"));
}
