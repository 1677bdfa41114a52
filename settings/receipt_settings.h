#pragma once
// Receipt settings ("Настройка квитанции", Form7): the firm block, the heading and the footer
// of the intake receipt, and the footer's font. The printout reads the heading box and the
// footer memo as they stand when it prints, so both keep what was typed, even after "Отмена".
#include "platform/ui.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TForm1;

class TForm7 : public QDialog {
    Q_OBJECT
public:
    explicit TForm7(TForm1& main, QWidget* parent = nullptr);
    // The main window's "Квитанция" (TForm1.N8Click).
    void openFromMainWindow();

    void BitBtn1Click(); // "Ок"
    void BitBtn2Click(); // "Отмена"
    void Button1Click(); // "Шрифт"

    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr,
           *Label5 = nullptr, *Label6 = nullptr, *Label7 = nullptr, *Label8 = nullptr;
    QLineEdit* Edit1 = nullptr;      // FirmInfo
    QLineEdit* Edit2 = nullptr;      // MasterName
    QLineEdit* Edit3 = nullptr;      // MasterContacts
    QLineEdit* Edit4 = nullptr;      // the receipt heading, read whole by the printout
    QPlainTextEdit* Memo1 = nullptr; // the footer, read by the printout as it shows it
    QPushButton* Button1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;

    // The font the font dialog opens with: "MS Sans Serif" 11 px, then the last confirmed.
    FontChoice FontDialog1;

private:
    void createControls();
    void createEntries();
    void createButtons();

    TForm1& m_main;
};
