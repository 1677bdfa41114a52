#include "intake/editable_list.h"

#include <QLineEdit>

EditableList::EditableList(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    setMaxVisibleItems(16);
    // The combo box picks an item that matches the text when editing finishes; here a typed
    // text stays typed.
    disconnect(lineEdit(), &QLineEdit::editingFinished, this, nullptr);
    connect(this, &QComboBox::activated, this, [this](int index) {
        m_itemIndex = index;
        emit userChanged();
    });
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] {
        m_itemIndex = -1;
        emit userChanged();
    });
}

void EditableList::selectItem(int index) {
    setCurrentIndex(index);
    lineEdit()->setText(itemText(index));
    m_itemIndex = index;
}

void EditableList::setTypedText(const QString& text) {
    lineEdit()->setText(text);
    m_itemIndex = -1;
}
