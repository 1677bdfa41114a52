/*
 * Edits the currency, the row-fill switch and the four status colours on behalf of the main
 * window, which owns the stored values. Opening copies the switch and colours from the main
 * window's record into the controls; from then on picks change only the swatches. Confirming
 * copies them back, saves the register and then the colours, and closes the dialog, while
 * cancelling leaves the record as it was.
 */
#include "settings/general_settings.h"
#include "platform/form_design.h"

#include "platform/colour_value.h"
#include "platform/dialogs.h"
#include "platform/pictures.h"
#include "platform/program_error.h"
#include "register/main_window.h"
#include "register/receipt_grid.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>

GeneralSettingsDialog::GeneralSettingsDialog(MainWindow& main, QWidget* parent)
    : QDialog(parent), m_main(main) {
    // The form's window is the inside of the designed 310 x 380 (form_design.h).
    setupUi(this);
    applyFormDesign(*this);
    currencyEdit->setMaxLength(CurrencyMaxLength);
    okButton->setIcon(pictureIcon(Picture::Ok));
    cancelButton->setIcon(pictureIcon(Picture::Cancel));

    connect(rowFillCheck, &QCheckBox::toggled, this, [this] { rowFillToggled(); });
    connect(inRepairSwatch, &ColourSwatch::clicked, this, [this] { chooseInRepairColour(); });
    connect(readySwatch, &ColourSwatch::clicked, this, [this] { chooseReadyColour(); });
    connect(noRepairSwatch, &ColourSwatch::clicked, this, [this] { chooseNoRepairColour(); });
    connect(issuedSwatch, &ColourSwatch::clicked, this, [this] { chooseIssuedColour(); });
    connect(okButton, &QPushButton::clicked, this, [this] { guarded([this] { saveSettings(); }); });
    connect(cancelButton, &QPushButton::clicked, this, [this] { cancel(); });
    // The main window gets the box itself, not a copy of its text, so this dialog must exist
    // before the field is used.
    m_main.attached.currencyField = currencyEdit;
}

void GeneralSettingsDialog::openFromMainWindow() {
    const ColourRecord& colours = m_main.colours;
    // Exactly 1 counts as on: a stored 2 opens unchecked, and confirming then writes 0.
    rowFillCheck->setChecked(colours.rowFill == 1);
    inRepairSwatch->setValue(colours.inRepair);
    readySwatch->setValue(colours.ready);
    noRepairSwatch->setValue(colours.noRepair);
    issuedSwatch->setValue(colours.issued);
    // setChecked emits toggled only when the state changes, so a box that already matched would
    // leave the swatches' enabled state unset without this call.
    enableColours(rowFillCheck->isChecked());
    dialogs().showModal(*this);
}

void GeneralSettingsDialog::rowFillToggled() {
    enableColours(rowFillCheck->isChecked());
}

void GeneralSettingsDialog::enableColours(bool enabled) {
    coloursGroup->setEnabled(enabled);
    // A disabled swatch keeps showing its colour, because setValue paints the disabled palette
    // group too.
    for (ColourSwatch* swatch : {inRepairSwatch, readySwatch, noRepairSwatch, issuedSwatch})
        swatch->setEnabled(enabled);
}

void GeneralSettingsDialog::chooseInRepairColour() {
    chooseColour(*inRepairSwatch);
}
void GeneralSettingsDialog::chooseReadyColour() {
    chooseColour(*readySwatch);
}
void GeneralSettingsDialog::chooseNoRepairColour() {
    chooseColour(*noRepairSwatch);
}
void GeneralSettingsDialog::chooseIssuedColour() {
    chooseColour(*issuedSwatch);
}

void GeneralSettingsDialog::chooseColour(ColourSwatch& swatch) {
    // The focus leaves the swatch before and after, so no caret blinks in the colour box.
    currencyEdit->setFocus();
    if (const std::optional<QColor> chosen = dialogs().chooseColor(colourChoice, this)) {
        // All four swatches share this starting colour: after red is confirmed for one, the next
        // swatch's dialog opens on red, whatever that swatch shows. A cancelled dialog changes
        // neither.
        colourChoice = *chosen;
        swatch.setValue(valueFromColour(*chosen));
    }
    currencyEdit->setFocus();
}

void GeneralSettingsDialog::saveSettings() {
    if (m_main.attached.currencyLabel)
        m_main.attached.currencyLabel->setText(currencyEdit->text());
    // Saved before the record is touched, so an exception here leaves the colours in use
    // unchanged.
    m_main.saveRegister();
    ColourRecord& colours = m_main.colours;
    colours.rowFill = rowFillCheck->isChecked() ? 1 : 0;
    colours.inRepair = inRepairSwatch->value();
    colours.ready = readySwatch->value();
    colours.noRepair = noRepairSwatch->value();
    colours.issued = issuedSwatch->value();
    // The rows show their new colours now, not only once the selection passes over them.
    m_main.grid().viewport()->update();
    // A failure here ends the step with the dialog still open; the colours above already
    // hold for this run.
    m_main.saveColours();
    accept();
}

void GeneralSettingsDialog::cancel() {
    reject();
}
