#pragma once
// The period report: count and earnings of the phones issued on a day, in a month, in a year.
#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class TForm1;

class TForm4 : public QDialog {
    Q_OBJECT
public:
    explicit TForm4(TForm1& main, QWidget* parent = nullptr);
    // The main window's "Отчеты" (TForm1.N16Click).
    void openFromMainWindow();

    // ---- event handlers ----
    void Button1Click(); // "Показать"
    void Button2Click(); // "Отмена"
    void FormClose();

    // Every way the window closes (the button, the close box, Escape) ends here.
    void done(int result) override;

    // ---- controls, by their design names ----
    QLabel* Label14 = nullptr; // "Показать отчет за"
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr; // "День", "Месяц", "год"
    QComboBox* ComboBox1 = nullptr;                                 // day
    QComboBox* ComboBox2 = nullptr;                                 // month
    QComboBox* ComboBox3 = nullptr;                                 // year
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    // Result rows: captions Label4, Label5, Label8, Label6, Label7 beside the values
    // Label9 to Label13.
    QLabel *Label4 = nullptr, *Label5 = nullptr, *Label6 = nullptr, *Label7 = nullptr,
           *Label8 = nullptr;
    QLabel *Label9 = nullptr, *Label10 = nullptr, *Label11 = nullptr, *Label12 = nullptr,
           *Label13 = nullptr;

private:
    void createFilterRow();
    void createResultRows();
    QLabel* hiddenLabel(const char* name, const QString& text, const QRect& place);
    void listYearsUpTo(int year);
    void setNumberedLabelsVisible(bool visible);

    TForm1& m_main;
};
