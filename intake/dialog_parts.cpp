#include "intake/dialog_parts.h"
#include "platform/widget_design.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace intake {

void limitToStoredLength(const QList<QLineEdit*>& boxes) {
    for (QLineEdit* box : boxes)
        box->setMaxLength(StoredLength);
}

QLineEdit* lineEdit(QWidget* parent, const char* name, int x, int y, int width) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setGeometry(x, y, width, 21);
    edit->setMaxLength(StoredLength);
    return edit;
}

QLabel* label(QWidget* parent, const QString& text, int x, int y, QWidget* buddy) {
    auto* l = new QLabel(text, parent);
    l->move(x, y);
    l->adjustSize();
    l->setBuddy(buddy);
    return l;
}

QPushButton* pictureButton(QWidget* parent, const char* name, const QString& text, Picture picture,
                           const QRect& place) {
    auto* button = new QPushButton(pictureIcon(picture), text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(place);
    button->setFont(pixelFont(QStringLiteral("Times New Roman"), 19, true, true));
    button->setIconSize(QSize(24, 24));
    button->setAutoDefault(false);
    return button;
}

} // namespace intake
