#pragma once
// Warranty terms: the text printed on the warranty card and its font.
#include <QDialog>

class QPlainTextEdit;
class TForm1;

class TForm9 : public QDialog {
    Q_OBJECT
public:
    explicit TForm9(TForm1& main, QWidget* parent = nullptr);
    // The main window's "Гарантийный талон" (TForm1.N12Click).
    void openFromMainWindow();

    QPlainTextEdit* Memo1 = nullptr; // the terms, read by the card as it shows them

private:
    TForm1& m_main;
};
