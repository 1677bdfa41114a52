#pragma once
// Receipt settings ("Настройка квитанции"): the firm block, the heading and the footer
// of the intake receipt, and the footer's font. The printout reads the heading box and the
// footer memo as they stand when it prints, so both keep what was typed, even after "Отмена".
#include "platform/dialogs.h"
#include "ui_receipt_settings.h"

#include <QDialog>

class MainWindow;

// The controls are the form's (receipt_settings.ui). firmInfoEdit, masterNameEdit and
// masterContactsEdit edit FirmInfo, MasterName and MasterContacts; the printout reads
// receiptTitleEdit whole and footerMemo as it shows it.
class ReceiptSettingsDialog : public QDialog, public Ui::ReceiptSettingsDialog {
    Q_OBJECT
public:
    explicit ReceiptSettingsDialog(MainWindow& main, QWidget* parent = nullptr);
    // The main window's "Квитанция" (MainWindow::receiptSettingsAction).
    void openFromMainWindow();

    void saveSettings();     // "Ок"
    void cancel();           // "Отмена"
    void chooseFooterFont(); // "Шрифт"

private:
    MainWindow& m_main;
};
