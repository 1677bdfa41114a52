#pragma once
// The pictures on the program's buttons and prompts, drawn for this program.
#include <QIcon>
#include <QPixmap>

enum class Picture {
    AppIcon,     // the program's icon (window, About box, desktop entry)
    Search,      // the search picture of the main window, 73 x 73
    NewReceipt,  // "Новый"
    Delete,      // "Удалить"
    Issue,       // "Выдать"
    Ok,          // OK buttons of the dialogs
    Cancel,      // "Отмена" buttons of the dialogs
    Yes,         // the green check mark of the print prompts, 32 x 32
    No,          // the red cross of the print prompts, 32 x 32
    PrintPrompt, // the 113 x 113 decorative picture of the print prompts
};

QPixmap picture(Picture which);
QIcon pictureIcon(Picture which);
