#pragma once
// Warranty terms: the text printed on the warranty card and its font.
#include "platform/ui.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class TForm1;

class TForm9 : public QDialog {
    Q_OBJECT
public:
    explicit TForm9(TForm1& main, QWidget* parent = nullptr);
    // The main window's "Гарантийный талон" (TForm1.N12Click).
    void openFromMainWindow();

    // ---- event handlers ----
    void BitBtn1Click(); // "Ok": writes garant.dat and closes
    void BitBtn2Click(); // "Отмена"
    void Button1Click(); // "Шрифт"

    // ---- controls, by their design names ----
    QLabel* Label1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr; // the terms, read by the card as it shows them
    QPushButton* Button1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;

private:
    TForm1& m_main;
    // FontDialog1 opens with the font last confirmed in it, never with the memo's font.
    FontChoice m_fontDialogFont;
};
