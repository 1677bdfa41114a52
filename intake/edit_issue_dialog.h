#pragma once
// The edit and issue dialog: completes a receipt and issues the phone.
#include <QDialog>

class TForm1;
class TForm8;

class TForm3 : public QDialog {
    Q_OBJECT
public:
    explicit TForm3(TForm1& main, QWidget* parent = nullptr);
    void setCardPrompt(TForm8* prompt) { m_cardPrompt = prompt; }

    // The main window's double click and "Выдать" (TForm1.StringGrid1DblClick).
    void loadAndShow();

private:
    TForm1& m_main;
    TForm8* m_cardPrompt = nullptr;
};
