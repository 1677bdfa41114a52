// Writes the program's icon as the PNG files of a freedesktop icon theme, from the same
// drawing the windows show, one file for each size given:
//   zavlin_make_icons OUTPUT_FOLDER SIZE...  ->  OUTPUT_FOLDER/hicolor/<n>x<n>/apps/zavlin.png
#include "platform/pictures.h"

#include <QDir>
#include <QImage>
#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: zavlin_make_icons OUTPUT_FOLDER SIZE...\n");
        return 2;
    }
    const QDir output(QString::fromLocal8Bit(argv[1]));
    for (int i = 2; i < argc; ++i) {
        const int side = std::atoi(argv[i]);
        const QString folder = QStringLiteral("hicolor/%1x%1/apps").arg(side);
        const QString file = output.filePath(folder + QStringLiteral("/zavlin.png"));
        if (side <= 0 || !output.mkpath(folder) ||
            !drawPicture(Picture::AppIcon, QSize(side, side)).save(file, "PNG")) {
            std::fprintf(stderr, "zavlin_make_icons: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
