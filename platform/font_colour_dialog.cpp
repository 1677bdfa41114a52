#include "platform/font_colour_dialog.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstdlib>
#include <limits>

namespace {
// The face text in this family is really drawn in: the family itself when it is installed,
// otherwise the one the substitutions (or the system's font matching) put in its place.
QString drawnFamily(const QString& family) {
    if (QFontDatabase::families().contains(family, Qt::CaseInsensitive))
        return family;
    return QFontInfo(QFont(family)).family();
}

// The family's own name for the style nearest to the font's weight and slant, the plainest
// (shortest) name among equals, so "Book" wins over "Condensed". Qt's dialog looks a font's
// style up by name ("Normal", "Bold Italic"), and where the family calls its styles otherwise
// it would open on whatever style comes first, an oblique one as like as not.
QString nearestStyle(const QString& family, const QFont& font) {
    QString nearest;
    int distance = std::numeric_limits<int>::max();
    for (const QString& style : QFontDatabase::styles(family)) {
        const QFont face = QFontDatabase::font(family, style, 12);
        if (face.italic() != font.italic())
            continue;
        const int d = std::abs(int(face.weight()) - int(font.weight()));
        if (d < distance || (d == distance && style.size() < nearest.size())) {
            distance = d;
            nearest = style;
        }
    }
    return nearest;
}

bool sameLook(const QFont& a, const QFont& b) {
    return a.family() == b.family() && a.pointSize() == b.pointSize() && a.weight() == b.weight() &&
           a.italic() == b.italic() && a.underline() == b.underline() &&
           a.strikeOut() == b.strikeOut();
}

// What the master confirmed, in the terms of the text's own font: its face unless another
// was picked, its size unless another was set.
QFont confirmedFont(const QFont& initial, const QFont& shown, const QFont& chosen) {
    if (sameLook(chosen, shown))
        return initial;
    QFont result = initial;
    result.setStyleName(QString());
    if (chosen.family() != shown.family())
        result.setFamily(chosen.family());
    if (chosen.pointSize() != shown.pointSize())
        result.setPointSizeF(chosen.pointSizeF());
    result.setWeight(chosen.weight());
    result.setItalic(chosen.italic());
    result.setUnderline(chosen.underline());
    result.setStrikeOut(chosen.strikeOut());
    return result;
}
} // namespace

FontColourDialog::FontColourDialog(const QFont& font, const QColor& color, QWidget* parent)
    : QDialog(parent), color_(color), initial_(font) {
    setWindowTitle(QStringLiteral("Шрифт"));

    QFont shownFont = font;
    const QString family = drawnFamily(font.family());
    shownFont.setFamily(family);
    shownFont.setStyleName(nearestStyle(family, font));

    // Embedded as a plain widget without its own buttons, so one OK answers for font and colour.
    fontPart_ = new QFontDialog(shownFont, this);
    fontPart_->setWindowFlags(Qt::Widget);
    fontPart_->setOptions(QFontDialog::NoButtons);
    fontPart_->setCurrentFont(shownFont);
    shown_ = fontPart_->currentFont();

    // The face field names the designed face whenever its stand-in is the one chosen in the
    // list, so the dialog shows the stand-in as that face.
    for (QLineEdit* field : fontPart_->findChildren<QLineEdit*>())
        if (field->text() == family && !familyField_)
            familyField_ = field;
    const auto nameTheDesignFace = [this, family, design = font.family()] {
        if (familyField_->text() == family)
            familyField_->setText(design);
    };
    if (familyField_)
        connect(familyField_, &QLineEdit::textChanged, this, nameTheDesignFace);

    standInNote_ = new QLabel(this);
    standInNote_->setObjectName(QStringLiteral("standInNote"));
    standInNote_->setWordWrap(true);
    const bool standsIn = family.compare(font.family(), Qt::CaseInsensitive) != 0;
    if (standsIn)
        standInNote_->setText(QStringLiteral("Шрифт «%1» на этом компьютере показан шрифтом «%2».")
                                  .arg(font.family(), family));
    standInNote_->setVisible(standsIn);
    if (familyField_)
        nameTheDesignFace();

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
    layout->addWidget(standInNote_);
    layout->addLayout(colourRow);
    layout->addWidget(buttons);

    setSelectedColor(color);
}

QFont FontColourDialog::selectedFont() const {
    return confirmedFont(initial_, shown_, fontPart_->currentFont());
}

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
