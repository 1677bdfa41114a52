#pragma once
// General settings: the currency, the row-fill switch and the four status colours.
#include "register/register_file.h"

#include <QColor>
#include <QDialog>
#include <QLineEdit>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class TForm1;

// A colour swatch: a small empty read-only box whose background shows a 32-bit colour
// value. It keeps the value itself, not the colour shown, so a system colour (top byte
// 0xFF) goes back into the settings as the same system colour.
class ColourSwatch : public QLineEdit {
    Q_OBJECT
public:
    explicit ColourSwatch(QWidget* parent = nullptr);
    quint32 value() const { return m_value; }
    void setValue(quint32 value);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    quint32 m_value = 0;
};

class TForm10 : public QDialog {
    Q_OBJECT
public:
    explicit TForm10(TForm1& main, QWidget* parent = nullptr);
    // The main window's "Общее настройки" (TForm1.N13Click).
    void openFromMainWindow();

    // The register keeps at most 50 characters of the currency; a longer text would come
    // back cut after a restart, so the box takes no more.
    static constexpr int CurrencyMaxLength = registerfile::MaxTextLength;

    void CheckBox1Click();
    void Memo1Change(); // the click on Memo1, under its historical name
    void Memo2Click();
    void Memo3Click();
    void Memo4Click();
    void BitBtn1Click();
    void BitBtn2Click();

    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr; // the currency box, read by every register save
    QCheckBox* CheckBox1 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QLabel *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr;
    ColourSwatch *Memo1 = nullptr, *Memo2 = nullptr, *Memo3 = nullptr, *Memo4 = nullptr;
    QPushButton* BitBtn1 = nullptr; // "Ок"
    QPushButton* BitBtn2 = nullptr; // "Отмена"
    // ColorDialog1: opens with black, afterwards with the colour last confirmed in it.
    QColor ColorDialog1 = Qt::black;

private:
    void createControls();
    void chooseColour(ColourSwatch& swatch);
    void enableColours(bool enabled);

    TForm1& m_main;
};
