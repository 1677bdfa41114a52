#include "platform/font_colour_dialog.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

FontColourDialog::FontColourDialog(const QFont& font, const QColor& color, QWidget* parent)
    : QDialog(parent), color_(color) {
    setWindowTitle(QStringLiteral("Шрифт"));

    // Embedded as a plain widget without its own buttons, so one OK answers for font and colour.
    fontPart_ = new QFontDialog(font, this);
    fontPart_->setWindowFlags(Qt::Widget);
    fontPart_->setOptions(QFontDialog::NoButtons);
    fontPart_->setCurrentFont(font);

    auto* colourLabel = new QLabel(QStringLiteral("Цвет:"), this);
    colourButton_ = new QPushButton(this);
    colourButton_->setObjectName(QStringLiteral("colourButton"));
    colourLabel->setBuddy(colourButton_);
    connect(colourButton_, &QPushButton::clicked, this, &FontColourDialog::chooseColour);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* colourRow = new QHBoxLayout;
    colourRow->addWidget(colourLabel);
    colourRow->addWidget(colourButton_);
    colourRow->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fontPart_);
    layout->addLayout(colourRow);
    layout->addWidget(buttons);

    setSelectedColor(color);
}

QFont FontColourDialog::selectedFont() const { return fontPart_->currentFont(); }

void FontColourDialog::setSelectedColor(const QColor& color) {
    color_ = color;
    QPixmap swatch(48, 16);
    swatch.fill(color);
    colourButton_->setIcon(swatch);
    colourButton_->setIconSize(swatch.size());
}

void FontColourDialog::chooseColour() {
    const QColor chosen = QColorDialog::getColor(color_, this);
    if (chosen.isValid())
        setSelectedColor(chosen);
}
