/*
 * An event filter on each watched button turns a press of Return or keypad Enter into a click.
 */
#include "platform/focused_button_enter.h"

#include <QKeyEvent>
#include <QPushButton>

bool isEnterKey(const QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

void EnterClicksFocusedButton::watch(QPushButton* button) {
    button->installEventFilter(this);
}

bool EnterClicksFocusedButton::eventFilter(QObject* watched, QEvent* event) {
    auto* button = qobject_cast<QPushButton*>(watched);
    if (!button || !isEnterKey(event))
        return QObject::eventFilter(watched, event);
    button->click();
    // Consumes the key, so neither the button's own handling nor the dialog sees it.
    return true;
}
