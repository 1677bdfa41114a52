#pragma once
// Receipt settings: the firm block, the heading and the footer of the intake receipt.
#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class TForm1;

class TForm7 : public QDialog {
    Q_OBJECT
public:
    explicit TForm7(TForm1& main, QWidget* parent = nullptr);
    // The main window's "Квитанция" (TForm1.N8Click).
    void openFromMainWindow();

    QLineEdit* Edit4 = nullptr;      // the receipt heading, read whole by the printout
    QPlainTextEdit* Memo1 = nullptr; // the footer, read by the printout as it shows it

private:
    TForm1& m_main;
};
