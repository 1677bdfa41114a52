#pragma once
// The controls Tab walks through, in order, from the window's start; the form's tab order
// sets it, not the order the controls are made in.
#include <QList>
#include <QWidget>

inline QList<QWidget*> tabOrder(QWidget& window) {
    QList<QWidget*> order;
    for (QWidget* w = window.nextInFocusChain(); w && w != &window; w = w->nextInFocusChain())
        if (w->focusPolicy() & Qt::TabFocus)
            order << w;
    return order;
}
