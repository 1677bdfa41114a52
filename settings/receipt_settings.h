#pragma once
// Receipt settings ("Настройка квитанции"): the firm block, the heading and the footer
// of the intake receipt, and the footer's font. The printout reads the heading box and the
// footer memo as they stand when it prints, so both keep what was typed, even after "Отмена".
#include "platform/dialogs.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class MainWindow;

class ReceiptSettingsDialog : public QDialog {
    Q_OBJECT
public:
    explicit ReceiptSettingsDialog(MainWindow& main, QWidget* parent = nullptr);
    // The main window's "Квитанция" (MainWindow::receiptSettingsAction).
    void openFromMainWindow();

    void saveSettings();     // "Ок"
    void cancel();           // "Отмена"
    void chooseFooterFont(); // "Шрифт"

    QLabel *firmInfoLabel = nullptr, *masterNameLabel = nullptr, *masterContactsLabel = nullptr,
           *noteAboveLabel = nullptr, *extraInfoLabel = nullptr, *receiptTitleLabel = nullptr,
           *footerLabel = nullptr, *noteBelowLabel = nullptr;
    QLineEdit* firmInfoEdit = nullptr;       // FirmInfo
    QLineEdit* masterNameEdit = nullptr;     // MasterName
    QLineEdit* masterContactsEdit = nullptr; // MasterContacts
    QLineEdit* receiptTitleEdit = nullptr;   // the receipt heading, read whole by the printout
    QPlainTextEdit* footerMemo = nullptr;    // the footer, read by the printout as it shows it
    QPushButton* footerFontButton = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

    // The font the font dialog opens with: "MS Sans Serif" 11 px, then the last confirmed.
    FontChoice footerFontChoice;

private:
    void createControls();
    void createEntries();
    void createButtons();

    MainWindow& m_main;
};
