#pragma once
// The period report: count and earnings of the phones issued on a day, in a month, in a year.
#include <QDialog>

class TForm1;

class TForm4 : public QDialog {
    Q_OBJECT
public:
    explicit TForm4(TForm1& main, QWidget* parent = nullptr);
    // The main window's "Отчеты" (TForm1.N16Click).
    void openFromMainWindow();

private:
    TForm1& m_main;
};
