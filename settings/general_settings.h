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
class MainWindow;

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

class GeneralSettingsDialog : public QDialog {
    Q_OBJECT
public:
    explicit GeneralSettingsDialog(MainWindow& main, QWidget* parent = nullptr);
    // The main window's "Общее настройки" (MainWindow::generalSettingsAction).
    void openFromMainWindow();

    // The register keeps at most 50 characters of the currency; a longer text would come
    // back cut after a restart, so the box takes no more.
    static constexpr int CurrencyMaxLength = registerfile::MaxTextLength;

    void rowFillToggled();
    void chooseInRepairColour();
    void chooseReadyColour();
    void chooseNoRepairColour();
    void chooseIssuedColour();
    void saveSettings();
    void cancel();

    QLabel* currencyLabel = nullptr;
    QLineEdit* currencyEdit = nullptr; // the currency box, read by every register save
    QCheckBox* rowFillCheck = nullptr;
    QGroupBox* coloursGroup = nullptr;
    QLabel *inRepairLabel = nullptr, *readyLabel = nullptr, *noRepairLabel = nullptr,
           *issuedLabel = nullptr;
    ColourSwatch *inRepairSwatch = nullptr, *readySwatch = nullptr, *noRepairSwatch = nullptr,
                 *issuedSwatch = nullptr;
    QPushButton* okButton = nullptr;     // "Ок"
    QPushButton* cancelButton = nullptr; // "Отмена"
    // The colour dialog opens with black, afterwards with the colour last confirmed in it.
    QColor colourChoice = Qt::black;

private:
    void createControls();
    void chooseColour(ColourSwatch& swatch);
    void enableColours(bool enabled);

    MainWindow& m_main;
};
