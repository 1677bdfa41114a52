#pragma once
// Lets a button that has the focus answer Enter, as a button on a Windows dialog does. The
// dialogs have no default button, and their buttons are not auto-default either (Qt would
// make one of those the dialog's default as it shows), so Qt would pass the key on instead.
#include <QObject>

class QEvent;
class QPushButton;

bool isEnterKey(const QEvent* event);

class EnterClicksFocusedButton : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    void watch(QPushButton* button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
