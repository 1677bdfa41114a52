#pragma once
// The new receipt dialog: records a phone handed in for repair as the next receipt.
#include <QDialog>

class TForm1;
class TForm5;

class TForm2 : public QDialog {
    Q_OBJECT
public:
    explicit TForm2(TForm1& main, QWidget* parent = nullptr);
    void setPrintPrompt(TForm5* prompt) { m_printPrompt = prompt; }

    // The main window's "Новый" (TForm1.BitBtn2Click): prepares the dialog and shows it.
    void prepareAndShow();

private:
    TForm1& m_main;
    TForm5* m_printPrompt = nullptr;
};
