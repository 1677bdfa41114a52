#include "settings/colour_swatch.h"

#include "platform/colour_value.h"

#include <QMouseEvent>

// Read-only, 25 x 25 and the hand cursor belong to every swatch, wherever a form puts one.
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
