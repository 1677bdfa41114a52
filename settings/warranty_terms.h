#pragma once
// Warranty terms: the text printed on the warranty card and its font.
#include "platform/dialogs.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class MainWindow;

class WarrantyTermsDialog : public QDialog {
    Q_OBJECT
public:
    explicit WarrantyTermsDialog(MainWindow& main, QWidget* parent = nullptr);
    // The main window's "Гарантийный талон" (MainWindow::warrantyTermsAction).
    void openFromMainWindow();

    // ---- event handlers ----
    void saveTerms();       // "Ok": writes garant.dat and closes
    void cancel();          // "Отмена"
    void chooseTermsFont(); // "Шрифт"

    // ---- controls ----
    QLabel* termsLabel = nullptr;
    QPlainTextEdit* termsMemo = nullptr; // the terms, read by the card as it shows them
    QPushButton* termsFontButton = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

private:
    MainWindow& m_main;
    // The font dialog opens with the font last confirmed in it, never with the memo's font.
    FontChoice m_termsFontChoice;
};
