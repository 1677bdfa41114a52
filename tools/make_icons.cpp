// Writes the program's icon from the same drawing the windows show, one picture for each size
// given: as the PNG files of a freedesktop icon theme, or as one Windows icon file.
//   zavlin_make_icons OUTPUT_FOLDER SIZE...  ->  OUTPUT_FOLDER/hicolor/<n>x<n>/apps/zavlin.png
//   zavlin_make_icons --ico FILE.ico SIZE... ->  FILE.ico with every size in it
#include "platform/pictures.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
QByteArray pngOf(int side) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    drawPicture(Picture::AppIcon, QSize(side, side)).save(&buffer, "PNG");
    return png;
}

void appendLittleEndian16(QByteArray& out, quint16 value) {
    out.append(char(value & 0xFF)).append(char(value >> 8));
}
void appendLittleEndian32(QByteArray& out, quint32 value) {
    appendLittleEndian16(out, quint16(value & 0xFFFF));
    appendLittleEndian16(out, quint16(value >> 16));
}

// An icon file holds a directory of its pictures, then the pictures; each may be a whole PNG
// file, which Windows reads from Vista on.
bool writeIco(const QString& file, const QList<int>& sides) {
    QList<QByteArray> pictures;
    for (int side : sides)
        pictures << pngOf(side);
    QByteArray out;
    appendLittleEndian16(out, 0);      // reserved
    appendLittleEndian16(out, 1);      // an icon, not a cursor
    appendLittleEndian16(out, quint16(sides.size()));
    quint32 offset = 6 + 16 * quint32(sides.size());
    for (qsizetype i = 0; i < sides.size(); ++i) {
        const int side = sides[i];
        out.append(char(side >= 256 ? 0 : side)).append(char(side >= 256 ? 0 : side)); // 0 is 256
        out.append(char(0)).append(char(0)); // no palette, reserved
        appendLittleEndian16(out, 1);        // colour planes
        appendLittleEndian16(out, 32);       // bits per pixel
        appendLittleEndian32(out, quint32(pictures[i].size()));
        appendLittleEndian32(out, offset);
        offset += quint32(pictures[i].size());
    }
    for (const QByteArray& png : pictures)
        out += png;
    QFile ico(file);
    return ico.open(QIODevice::WriteOnly) && ico.write(out) == out.size() && ico.flush();
}

bool writeThemeFiles(const QDir& output, const QList<int>& sides) {
    for (int side : sides) {
        const QString folder = QStringLiteral("hicolor/%1x%1/apps").arg(side);
        const QString file = output.filePath(folder + QStringLiteral("/zavlin.png"));
        if (!output.mkpath(folder) ||
            !drawPicture(Picture::AppIcon, QSize(side, side)).save(file, "PNG")) {
            std::fprintf(stderr, "zavlin_make_icons: cannot write %s\n", qPrintable(file));
            return false;
        }
    }
    return true;
}
} // namespace

int main(int argc, char* argv[]) {
    const bool ico = argc > 1 && std::strcmp(argv[1], "--ico") == 0;
    const int first = ico ? 2 : 1;
    if (argc < first + 2) {
        std::fprintf(stderr, "usage: zavlin_make_icons OUTPUT_FOLDER SIZE...\n"
                             "       zavlin_make_icons --ico FILE.ico SIZE...\n");
        return 2;
    }
    const QString output = QString::fromLocal8Bit(argv[first]);
    QList<int> sides;
    for (int i = first + 1; i < argc; ++i) {
        const int side = std::atoi(argv[i]);
        if (side <= 0 || side > 256) {
            std::fprintf(stderr, "zavlin_make_icons: no icon of size %s\n", argv[i]);
            return 2;
        }
        sides << side;
    }
    if (ico && !writeIco(output, sides)) {
        std::fprintf(stderr, "zavlin_make_icons: cannot write %s\n", qPrintable(output));
        return 1;
    }
    return ico || writeThemeFiles(QDir(output), sides) ? 0 : 1;
}
