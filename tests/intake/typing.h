#pragma once
// Driving the intake dialogs as a master would: typing any text (Cyrillic included, which
// QTest::keyClicks cannot), pasting, pressing Enter and picking a list item with the mouse.
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

inline void typeText(QWidget* box, const QString& text) {
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

inline void pasteInto(QLineEdit* box, const QString& text) {
    QApplication::clipboard()->setText(text);
    box->paste();
}

inline void pressEnter(QWidget* box) {
    QTest::keyClick(box, Qt::Key_Return);
}

// Opens the list and clicks the item, as a user picks it.
inline void pickItem(QComboBox* box, int index) {
    box->showPopup();
    QAbstractItemView* view = box->view();
    QTRY_VERIFY(view->isVisible());
    const QRect place = view->visualRect(view->model()->index(index, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, place.center());
    QTRY_VERIFY(!view->isVisible());
}

// Every top-level window of the program is closed again.
inline bool noWindowLeftOpen() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            return false;
    return true;
}
