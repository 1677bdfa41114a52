#pragma once
// Warranty terms: the text printed on the warranty card and its font.
#include "platform/dialogs.h"
#include "ui_warranty_terms.h"

#include <QDialog>

class MainWindow;

// The controls are the form's (warranty_terms.ui); the card reads termsMemo as it shows it.
class WarrantyTermsDialog : public QDialog, public Ui::WarrantyTermsDialog {
    Q_OBJECT
public:
    explicit WarrantyTermsDialog(MainWindow& main, QWidget* parent = nullptr);
    // The main window's "Гарантийный талон" (MainWindow::warrantyTermsAction).
    void openFromMainWindow();

    // ---- event handlers ----
    void saveTerms();       // "Ok": writes garant.dat and closes
    void cancel();          // "Отмена"
    void chooseTermsFont(); // "Шрифт"

private:
    MainWindow& m_main;
};
