#include "register/status_painter.h"

#include "register/main_window.h"

StatusPainter::StatusPainter(const TForm1& form, QObject* parent)
    : QStyledItemDelegate(parent), m_form(form) {}

void StatusPainter::paint(QPainter* painter, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const {
    // Status colours come with the main window's painting rule; default painting until then.
    QStyledItemDelegate::paint(painter, option, index);
}
