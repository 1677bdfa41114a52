#include "app/program.h"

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
#include <QTranslator>

Program::Program() {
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

    newReceiptDialog->setPrintPrompt(receiptPrompt);
    editIssueDialog->setCardPrompt(cardPrompt);
    receiptPrompt->setReceiptSettings(receiptSettings);
    cardPrompt->setWarrantyTerms(warrantyTerms);
    // The card prints its period in the same wording the issue dialog stores.
    cardPrompt->setPeriodText(WarrantyPeriodText);
    connectCommands();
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
