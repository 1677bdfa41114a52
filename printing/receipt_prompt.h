#pragma once
// The receipt print prompt ("Печать") and the menu command that prints the selected receipt.
#include <QDialog>

class TForm1;
class TForm7;

class TForm5 : public QDialog {
    Q_OBJECT
public:
    explicit TForm5(TForm1& main, QWidget* parent = nullptr);
    void setReceiptSettings(TForm7* settings) { m_settings = settings; }

    // Shown by the new receipt dialog's "ОК"; closes that dialog when it shows.
    void showForNewReceipt(QDialog& newReceiptDialog);
    // The main window's "Печать" (TForm1.N6Click).
    void printFromMenu();

private:
    TForm1& m_main;
    TForm7* m_settings = nullptr;
};
