#include "register/status_painter.h"

#include "platform/clock.h"
#include "platform/colour_value.h"
#include "register/main_window.h"
#include "register/receipt_grid.h"
#include "register/warranty_period.h"

#include <QPainter>
#include <QPolygon>
#include <algorithm>

namespace {
// The corner of a receipt number cell that marks a phone still under warranty: a small
// triangle in the cell's bottom right, below the number, drawn in the text colour so that it
// shows on every state colour and on the selected row.
QPolygon warrantyMarkCorner(const QRect& cell) {
    const int side = std::min(10, cell.height() * 3 / 8);
    // One past the last pixel, so that the filled triangle reaches the edges.
    const QPoint corner = cell.bottomRight() + QPoint(1, 1);
    return QPolygon({corner, corner - QPoint(side, 0), corner - QPoint(0, side)});
}
} // namespace

std::optional<StatusColours> statusColours(const ColourRecord& colours, const QString& issuedDate,
                                           const QString& readyMark, bool bottomOfSelection) {
    std::optional<StatusColours> chosen;
    if (colours.rowFill == 1) {
        if (!issuedDate.isEmpty())
            chosen = StatusColours{colours.issued, StatusText};
        else if (readyMark == QLatin1String("OK"))
            chosen = StatusColours{colours.ready, StatusText};
        else if (readyMark == QLatin1String("-"))
            chosen = StatusColours{colours.inRepair, StatusText};
        else if (readyMark == QLatin1String("X"))
            chosen = StatusColours{colours.noRepair, StatusText};
    } else {
        chosen = StatusColours{ButtonFaceColour, StatusText};
    }
    if (bottomOfSelection)
        chosen = StatusColours{SelectedRowFill, SelectedRowText};
    return chosen;
}

StatusPainter::StatusPainter(const MainWindow& form, QObject* parent)
    : QStyledItemDelegate(parent), m_form(form) {}

void StatusPainter::paint(QPainter* painter, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const {
    // Model row r is grid row r + 1; the header (grid row 0) is the view's own header and
    // keeps its default painting.
    const int row = index.row() + 1;
    const QPalette::ColorGroup group = !(option.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (option.state & QStyle::State_Active) ? QPalette::Active
                                                                               : QPalette::Inactive;
    // What the default painting would have used for this cell.
    QColor fill, text;
    if (option.state & QStyle::State_Selected) {
        fill = option.palette.color(group, QPalette::Highlight);
        text = option.palette.color(group, QPalette::HighlightedText);
    } else {
        fill = option.palette.color(group, QPalette::Base);
        text = option.palette.color(group, QPalette::Text);
    }
    const std::optional<StatusColours> chosen =
        statusColours(m_form.colours, m_form.cell(ColIssued, row), m_form.cell(ColReady, row),
                      row == m_form.receiptGrid->selectionBottom());
    if (chosen) {
        fill = colourFromValue(chosen->fill);
        text = colourFromValue(chosen->text);
    }
    painter->save();
    painter->fillRect(option.rect, fill);
    painter->setClipRect(option.rect);
    painter->setFont(option.font);
    painter->setPen(text);
    painter->drawText(option.rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                      index.data(Qt::DisplayRole).toString());
    if (index.column() == ColReceiptNo &&
        underWarranty(m_form.cell(ColIssued, row), m_form.cell(ColWarranty, row),
                      programClock().now().date())) {
        painter->setBrush(text);
        painter->setPen(Qt::NoPen);
        painter->drawPolygon(warrantyMarkCorner(option.rect));
    }
    painter->restore();
}
