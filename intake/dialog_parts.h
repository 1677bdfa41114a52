#pragma once
// Small pieces both intake dialogs are built from.
#include "platform/focused_button_enter.h"
#include "platform/pictures.h"
#include "platform/widget_design.h"
#include "register/register_file.h"

#include <QFont>
#include <QList>
#include <QObject>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace intake {

// The register file keeps 50 characters of a cell; a box never takes more than it keeps.
inline constexpr int StoredLength = registerfile::MaxTextLength;

// Each box takes at most StoredLength characters. The limit is the register file's, so it is
// set here rather than copied into the forms as a number.
void limitToStoredLength(const QList<QLineEdit*>& boxes);

// A text box at its design place, taking at most StoredLength characters.
QLineEdit* lineEdit(QWidget* parent, const char* name, int x, int y, int width);
// A label at its design place, naming the box beside it.
QLabel* label(QWidget* parent, const QString& text, int x, int y, QWidget* buddy);
// A button with a picture in the dialogs' button font; Enter on it clicks it only when it
// has the focus, as no dialog here has a default button.
QPushButton* pictureButton(QWidget* parent, const char* name, const QString& text, Picture picture,
                           const QRect& place);

} // namespace intake
