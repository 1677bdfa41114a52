#pragma once
// General settings: the currency, the row-fill switch and the four status colours.
#include <QDialog>

class QLineEdit;
class TForm1;

class TForm10 : public QDialog {
    Q_OBJECT
public:
    explicit TForm10(TForm1& main, QWidget* parent = nullptr);
    // The main window's "Общее настройки" (TForm1.N13Click).
    void openFromMainWindow();

    QLineEdit* Edit1 = nullptr; // the currency box, read by every register save

private:
    TForm1& m_main;
};
