#include "app/start_failure.h"
#include "platform/pictures.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // Qt takes options such as -style or -platform from the arguments it is given. The text
    // holds a folder name, which must never be read as one, so Qt sees the program's name only.
    int qtArgumentCount = 1;
    QApplication application(qtArgumentCount, argv);
    QApplication::setApplicationName(QStringLiteral("Zavlin"));
    QApplication::setWindowIcon(pictureIcon(Picture::AppIcon));
    QGuiApplication::setDesktopFileName(QStringLiteral("zavlin"));
    return showStartFailure(arguments);
}
