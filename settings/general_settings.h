#pragma once
// General settings: the currency, the row-fill switch and the four status colours.
#include "register/register_file.h"
#include "settings/colour_swatch.h"
#include "ui_general_settings.h"

#include <QColor>
#include <QDialog>

class MainWindow;

// The controls are the form's (general_settings.ui); currencyEdit is the currency box that
// every register save reads.
class GeneralSettingsDialog : public QDialog, public Ui::GeneralSettingsDialog {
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

    // The colour dialog opens with black, afterwards with the colour last confirmed in it.
    QColor colourChoice = Qt::black;

private:
    void chooseColour(ColourSwatch& swatch);
    void enableColours(bool enabled);

    MainWindow& m_main;
};
