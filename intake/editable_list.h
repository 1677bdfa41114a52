#pragma once
// A list box with an editable text, as the intake dialogs use it. It keeps its own
// "selected item": a pick from the list (or a program's selectItem) selects that item,
// while text typed into the box selects none, even when it spells an item. Qt's own combo
// box would keep its old index while the user types, complete the typing inline and pick a
// matching item when the box loses focus; all three would change what the dialogs decide.
#include <QComboBox>

class EditableList : public QComboBox {
    Q_OBJECT
public:
    explicit EditableList(QWidget* parent = nullptr);

    // The selected item, -1 when the text was typed.
    int itemIndex() const { return m_itemIndex; }
    // Selects the item as the program does: no userChanged.
    void selectItem(int index);
    // Puts a text into the box as the program does, with no item selected.
    void setTypedText(const QString& text);

signals:
    // The user picked an item or changed the text.
    void userChanged();

private:
    int m_itemIndex = -1;
};
