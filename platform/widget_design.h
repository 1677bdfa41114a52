#pragma once

#include <QFont>
#include <QRect>
#include <QString>

// The windows are laid out at fixed design places in fonts given by their pixel height, as
// they were drawn; these are the few pieces every window is built from.

QFont pixelFont(const QString& family, int pixels, bool bold = false, bool italic = false);

// "MS Sans Serif" 11 pixels high: the font most windows and the receipt table are designed in.
QFont designFont();

// A control with its object name, so tests and accessibility tools find it, at its design place.
template <typename W> W* named(W* widget, const char* name, const QRect& geometry) {
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(geometry);
    return widget;
}
