#pragma once
// Paints each receipt row in the colour of its state. It paints; it holds no state of its own.
#include <QStyledItemDelegate>

class TForm1;

class StatusPainter : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit StatusPainter(const TForm1& form, QObject* parent = nullptr);
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    const TForm1& m_form;
};
