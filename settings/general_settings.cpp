#include "settings/general_settings.h"
#include "platform/widget_design.h"
#include "platform/window_frame.h"

#include "platform/colour_value.h"
#include "platform/dialogs.h"
#include "platform/pictures.h"
#include "platform/program_error.h"
#include "register/main_window.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

ColourSwatch::ColourSwatch(QWidget* parent) : QLineEdit(parent) {
    setReadOnly(true);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(25, 25);
}

void ColourSwatch::setValue(quint32 value) {
    m_value = value;
    QPalette shown = palette();
    const QColor colour = colourFromValue(value);
    for (const QPalette::ColorGroup group :
         {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        shown.setColor(group, QPalette::Base, colour);
    setPalette(shown);
}

void ColourSwatch::mousePressEvent(QMouseEvent* event) {
    QLineEdit::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        emit clicked();
}

namespace {
QFont buttonFont() {
    return pixelFont(QStringLiteral("Times New Roman"), 19, true, true);
}

} // namespace

GeneralSettingsDialog::GeneralSettingsDialog(MainWindow& main, QWidget* parent)
    : QDialog(parent), m_main(main) {
    setObjectName(QStringLiteral("GeneralSettingsDialog"));
    setWindowTitle(QStringLiteral("Общее настройки"));
    setFont(designFont());
    setFixedSize(insideOf(310, 380));
    createControls();
    m_main.attached.currencyField = currencyEdit;
}

void GeneralSettingsDialog::createControls() {
    currencyLabel =
        named(new QLabel(QStringLiteral("Валюта"), this), "currencyLabel", {16, 20, 45, 13});
    currencyEdit = named(new QLineEdit(this), "currencyEdit", {64, 16, 65, 21});
    currencyEdit->setMaxLength(CurrencyMaxLength);
    currencyLabel->setBuddy(currencyEdit);
    rowFillCheck = named(new QCheckBox(QStringLiteral("Заливка строк в таблице"), this),
                         "rowFillCheck", {16, 52, 200, 17});
    coloursGroup =
        named(new QGroupBox(QStringLiteral("Цвета"), this), "coloursGroup", {8, 84, 289, 169});
    struct Row {
        QLabel*& label;
        ColourSwatch*& swatch;
        const char* labelName;
        const char* swatchName;
        const char* caption;
    };
    const Row rows[] = {
        {inRepairLabel, inRepairSwatch, "inRepairLabel", "inRepairSwatch", "Телефон на ремонте"},
        {readyLabel, readySwatch, "readyLabel", "readySwatch", "Телефон готов, но не выдан"},
        {noRepairLabel, noRepairSwatch, "noRepairLabel", "noRepairSwatch", "Телефон без ремонта"},
        {issuedLabel, issuedSwatch, "issuedLabel", "issuedSwatch", "Телефон выдан"},
    };
    int top = 28;
    for (const Row& row : rows) {
        row.label = named(new QLabel(QString::fromUtf8(row.caption), coloursGroup), row.labelName,
                          {16, top + 6, 200, 13});
        row.swatch = named(new ColourSwatch(coloursGroup), row.swatchName, {248, top, 25, 25});
        row.label->setBuddy(row.swatch);
        top += 34;
    }
    okButton = named(new QPushButton(pictureIcon(Picture::Ok), QStringLiteral("Ок"), this),
                     "okButton", {16, 276, 129, 49});
    cancelButton =
        named(new QPushButton(pictureIcon(Picture::Cancel), QStringLiteral("Отмена"), this),
              "cancelButton", {160, 276, 129, 49});
    for (QPushButton* button : {okButton, cancelButton}) {
        button->setFont(buttonFont());
        button->setIconSize(QSize(24, 24));
    }

    connect(rowFillCheck, &QCheckBox::toggled, this, [this] { rowFillToggled(); });
    connect(inRepairSwatch, &ColourSwatch::clicked, this, [this] { chooseInRepairColour(); });
    connect(readySwatch, &ColourSwatch::clicked, this, [this] { chooseReadyColour(); });
    connect(noRepairSwatch, &ColourSwatch::clicked, this, [this] { chooseNoRepairColour(); });
    connect(issuedSwatch, &ColourSwatch::clicked, this, [this] { chooseIssuedColour(); });
    connect(okButton, &QPushButton::clicked, this, [this] { guarded([this] { saveSettings(); }); });
    connect(cancelButton, &QPushButton::clicked, this, [this] { cancel(); });
}

void GeneralSettingsDialog::openFromMainWindow() {
    const ColourRecord& colours = m_main.colours;
    rowFillCheck->setChecked(colours.rowFill == 1);
    inRepairSwatch->setValue(colours.inRepair);
    readySwatch->setValue(colours.ready);
    noRepairSwatch->setValue(colours.noRepair);
    issuedSwatch->setValue(colours.issued);
    enableColours(rowFillCheck->isChecked());
    dialogs().showModal(*this);
}

void GeneralSettingsDialog::rowFillToggled() {
    enableColours(rowFillCheck->isChecked());
}

void GeneralSettingsDialog::enableColours(bool enabled) {
    coloursGroup->setEnabled(enabled);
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
        colourChoice = *chosen;
        swatch.setValue(valueFromColour(*chosen));
    }
    currencyEdit->setFocus();
}

void GeneralSettingsDialog::saveSettings() {
    if (m_main.attached.currencyLabel)
        m_main.attached.currencyLabel->setText(currencyEdit->text());
    m_main.saveRegister();
    ColourRecord& colours = m_main.colours;
    colours.rowFill = rowFillCheck->isChecked() ? 1 : 0;
    colours.inRepair = inRepairSwatch->value();
    colours.ready = readySwatch->value();
    colours.noRepair = noRepairSwatch->value();
    colours.issued = issuedSwatch->value();
    // A failure here ends the step with the dialog still open; the colours above already
    // hold for this run.
    m_main.saveColours();
    accept();
}

void GeneralSettingsDialog::cancel() {
    reject();
}
