#pragma once
// The pictures on the program's buttons and prompts, drawn for this program.
//
// Every picture is drawn by code at the size asked for, so it stays sharp on the large
// buttons, in a 16-pixel menu and in the 256-pixel desktop icon alike; the icon files of
// the desktop entry are made from the same drawing at build time.
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSize>

enum class Picture {
    AppIcon,     // the program's icon (window, About box, desktop entry), 81 x 81
    Search,      // the search picture of the main window, 73 x 73
    NewReceipt,  // "Новый", 40 x 40
    Delete,      // "Удалить", 40 x 40
    Issue,       // "Выдать", 40 x 40
    Ok,          // OK buttons of the dialogs, 20 x 20
    Cancel,      // "Отмена" buttons of the dialogs, 20 x 20
    Yes,         // the green check mark of the print prompts, 32 x 32
    No,          // the red cross of the print prompts, 32 x 32
    PrintPrompt, // the 113 x 113 decorative picture of the print prompts
};

// The size each picture is designed to be shown at (listed above).
QSize pictureSize(Picture which);

// The picture at its own size. Needs a QGuiApplication (it is a pixmap).
QPixmap picture(Picture which);

// The picture at every size a button, a menu or a window frame may ask for.
QIcon pictureIcon(Picture which);

// The picture drawn at any size, on a transparent background (the printer picture keeps
// its own backdrop). Works without a QGuiApplication, for the build-time icon files.
QImage drawPicture(Picture which, QSize size);
