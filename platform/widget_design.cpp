/*
 * Builds fonts sized in pixels, not points, so their size does not follow the logical DPI.
 */
#include "platform/widget_design.h"

QFont pixelFont(const QString& family, int pixels, bool bold, bool italic) {
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

QFont designFont() {
    return pixelFont(QStringLiteral("MS Sans Serif"), 11);
}
