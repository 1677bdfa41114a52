#include "settings/clickable_label.h"

#include <QMouseEvent>

ClickableLabel::ClickableLabel(QWidget* parent) : QLabel(parent) {
    setCursor(Qt::PointingHandCursor);
}

// A press that is dragged off the line and let go elsewhere opens nothing.
void ClickableLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (m_onClick && event->button() == Qt::LeftButton &&
        rect().contains(event->position().toPoint()))
        m_onClick();
}
