#include "app/program.h"

#include "platform/pictures.h"

#include "intake/edit_issue_dialog.h"
#include "platform/fonts.h"
#include "intake/new_receipt_dialog.h"
#include "intake/warranty_wording.h"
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
    // Creating Form1 runs its whole creation step before Form2 exists.
    Form1 = std::make_unique<TForm1>();
    TForm1& main = *Form1;
    Form2 = new TForm2(main, &main);
    Form3 = new TForm3(main, &main);
    Form4 = new TForm4(main, &main);
    Form5 = new TForm5(main, &main);
    AboutBox = new TAboutBox(&main);
    Form7 = new TForm7(main, &main);
    Form8 = new TForm8(main, &main);
    Form9 = new TForm9(main, &main);
    Form10 = new TForm10(main, &main);

    Form2->setPrintPrompt(Form5);
    Form3->setCardPrompt(Form8);
    Form5->setReceiptSettings(Form7);
    Form8->setWarrantyTerms(Form9);
    // The card prints its period in the same wording the issue dialog stores.
    Form8->setPeriodText(WarrantyPeriodText);
    connectCommands();
}

Program::~Program() = default;

void Program::connectCommands() {
    TForm1::Commands& c = Form1->commands;
    c.newReceipt = [this] { Form2->prepareAndShow(); };
    c.editAndIssue = [this] { Form3->loadAndShow(); };
    c.printReceipt = [this] { Form5->printFromMenu(); };
    c.report = [this] { Form4->openFromMainWindow(); };
    c.receiptSettings = [this] { Form7->openFromMainWindow(); };
    c.warrantyTerms = [this] { Form9->openFromMainWindow(); };
    c.generalSettings = [this] { Form10->openFromMainWindow(); };
    c.about = [this] { AboutBox->openFromMainWindow(); };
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
