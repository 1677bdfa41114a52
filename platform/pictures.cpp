#include "platform/pictures.h"

#include <QPainter>

namespace {
QSize sizeOf(Picture which) {
    switch (which) {
    case Picture::Search: return {73, 73};
    case Picture::PrintPrompt: return {113, 113};
    case Picture::Yes:
    case Picture::No: return {32, 32};
    default: return {32, 32};
    }
}
} // namespace

QPixmap picture(Picture which) {
    // Placeholder drawing until the program's own pictures are made.
    QPixmap pixmap(sizeOf(which));
    pixmap.fill(Qt::transparent);
    return pixmap;
}

QIcon pictureIcon(Picture which) { return QIcon(picture(which)); }
