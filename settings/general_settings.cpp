#include "settings/general_settings.h"
#include "platform/widget_design.h"
#include "platform/window_frame.h"

#include "platform/colour_value.h"
#include "platform/pictures.h"
#include "platform/program_error.h"
#include "platform/ui.h"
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

TForm10::TForm10(TForm1& main, QWidget* parent) : QDialog(parent), m_main(main) {
    setObjectName(QStringLiteral("Form10"));
    setWindowTitle(QStringLiteral("Общее настройки"));
    setFont(designFont());
    setFixedSize(insideOf(310, 380));
    createControls();
    m_main.attached.currencyField = Edit1;
}

void TForm10::createControls() {
    Label1 = named(new QLabel(QStringLiteral("Валюта"), this), "Label1", {16, 20, 45, 13});
    Edit1 = named(new QLineEdit(this), "Edit1", {64, 16, 65, 21});
    Edit1->setMaxLength(CurrencyMaxLength);
    Label1->setBuddy(Edit1);
    CheckBox1 = named(new QCheckBox(QStringLiteral("Заливка строк в таблице"), this), "CheckBox1",
                      {16, 52, 200, 17});
    GroupBox1 = named(new QGroupBox(QStringLiteral("Цвета"), this), "GroupBox1", {8, 84, 289, 169});
    struct Row {
        QLabel*& label;
        ColourSwatch*& swatch;
        const char* labelName;
        const char* swatchName;
        const char* caption;
    };
    const Row rows[] = {
        {Label2, Memo1, "Label2", "Memo1", "Телефон на ремонте"},
        {Label3, Memo2, "Label3", "Memo2", "Телефон готов, но не выдан"},
        {Label4, Memo3, "Label4", "Memo3", "Телефон без ремонта"},
        {Label5, Memo4, "Label5", "Memo4", "Телефон выдан"},
    };
    int top = 28;
    for (const Row& row : rows) {
        row.label = named(new QLabel(QString::fromUtf8(row.caption), GroupBox1), row.labelName,
                          {16, top + 6, 200, 13});
        row.swatch = named(new ColourSwatch(GroupBox1), row.swatchName, {248, top, 25, 25});
        row.label->setBuddy(row.swatch);
        top += 34;
    }
    BitBtn1 = named(new QPushButton(pictureIcon(Picture::Ok), QStringLiteral("Ок"), this),
                    "BitBtn1", {16, 276, 129, 49});
    BitBtn2 = named(new QPushButton(pictureIcon(Picture::Cancel), QStringLiteral("Отмена"), this),
                    "BitBtn2", {160, 276, 129, 49});
    for (QPushButton* button : {BitBtn1, BitBtn2}) {
        button->setFont(buttonFont());
        button->setIconSize(QSize(24, 24));
    }

    connect(CheckBox1, &QCheckBox::toggled, this, [this] { CheckBox1Click(); });
    connect(Memo1, &ColourSwatch::clicked, this, [this] { Memo1Change(); });
    connect(Memo2, &ColourSwatch::clicked, this, [this] { Memo2Click(); });
    connect(Memo3, &ColourSwatch::clicked, this, [this] { Memo3Click(); });
    connect(Memo4, &ColourSwatch::clicked, this, [this] { Memo4Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn1Click(); }); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
}

void TForm10::openFromMainWindow() {
    const ColourRecord& colours = m_main.colours;
    CheckBox1->setChecked(colours.rowFill == 1);
    Memo1->setValue(colours.inRepair);
    Memo2->setValue(colours.ready);
    Memo3->setValue(colours.noRepair);
    Memo4->setValue(colours.issued);
    enableColours(CheckBox1->isChecked());
    ui().showModal(*this);
}

void TForm10::CheckBox1Click() {
    enableColours(CheckBox1->isChecked());
}

void TForm10::enableColours(bool enabled) {
    GroupBox1->setEnabled(enabled);
    for (ColourSwatch* swatch : {Memo1, Memo2, Memo3, Memo4})
        swatch->setEnabled(enabled);
}

void TForm10::Memo1Change() {
    chooseColour(*Memo1);
}
void TForm10::Memo2Click() {
    chooseColour(*Memo2);
}
void TForm10::Memo3Click() {
    chooseColour(*Memo3);
}
void TForm10::Memo4Click() {
    chooseColour(*Memo4);
}

void TForm10::chooseColour(ColourSwatch& swatch) {
    // The focus leaves the swatch before and after, so no caret blinks in the colour box.
    Edit1->setFocus();
    if (const std::optional<QColor> chosen = ui().chooseColor(ColorDialog1, this)) {
        ColorDialog1 = *chosen;
        swatch.setValue(valueFromColour(*chosen));
    }
    Edit1->setFocus();
}

void TForm10::BitBtn1Click() {
    if (m_main.attached.currencyLabel)
        m_main.attached.currencyLabel->setText(Edit1->text());
    m_main.Save();
    ColourRecord& colours = m_main.colours;
    colours.rowFill = CheckBox1->isChecked() ? 1 : 0;
    colours.inRepair = Memo1->value();
    colours.ready = Memo2->value();
    colours.noRepair = Memo3->value();
    colours.issued = Memo4->value();
    // A failure here ends the step with the dialog still open; the colours above already
    // hold for this run.
    m_main.savecol();
    accept();
}

void TForm10::BitBtn2Click() {
    reject();
}
