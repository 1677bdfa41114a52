#include "register/receipt_grid.h"
#include "platform/form_design.h"

#include "platform/program_error.h"
#include "register/receipt_columns.h"
#include "register/receipt_table.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMouseEvent>

ReceiptGrid::ReceiptGrid(QWidget* parent) : QTableView(parent) {}

void ReceiptGrid::setTable(ReceiptTable& table) {
    m_table = &table;
    // When the rows shown shrink below the selection, the grid moves it up to the new last
    // row itself, without a click notification. These two are connected before the
    // selection model exists, so they run before it drops the removed rows from the
    // selection and reports that as a change.
    connect(&table, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this] { m_silent = true; });
    connect(&table, &QAbstractItemModel::rowsRemoved, this, [this] {
        keepSelectionOnShownRows();
        m_silent = false;
    });
    setModel(&table);
    applyDesign();
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!m_silent)
            emit clickNotification();
    });
    // Every cell of a row takes its colour from the row's issue date and readiness mark, and
    // its receipt number cell the warranty's mark from the issue date and the period.
    connect(&table, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                if ((topLeft.column() > ColReady || bottomRight.column() < ColIssued) &&
                    !rangeCoversColumn(topLeft, bottomRight, ColWarranty))
                    return;
                for (int row = topLeft.row(); row <= bottomRight.row(); ++row)
                    repaintGridRow(row + 1);
            });
    connect(&table, &QAbstractItemModel::rowsInserted, this, [this] {
        if (!selectionModel()->hasSelection()) {
            const QSignalBlocker block(selectionModel());
            selectRow(0);
        }
    });
    if (table.rowCount() > 0) {
        const QSignalBlocker block(selectionModel());
        selectRow(0);
    }
}

QFont ReceiptGrid::designedFont() {
    return designFont();
}

void ReceiptGrid::applyDesign() {
    setFont(designedFont());
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Whole rows and no editing: Tab goes on to the window's next control, not the next cell.
    setTabKeyNavigation(false);
    setShowGrid(true);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(24);
    verticalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setMinimumSectionSize(1);
    // The header row is a grid row like the others: 24 pixels high, its text at the top
    // left of the cell, cut at the right edge rather than centred and cut on both sides.
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignTop);
    horizontalHeader()->setFixedHeight(24);
    for (int c = 0; c < ColumnCount; ++c)
        setColumnWidth(c, ColumnWidths[static_cast<size_t>(c)]);
    viewport()->setCursor(Qt::PointingHandCursor);
    // Cells stand on the button face, like the rest of the window.
    QPalette cells = palette();
    cells.setColor(QPalette::Base, cells.color(QPalette::Button));
    setPalette(cells);
}

void ReceiptGrid::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    // The table font's colour is the grid's text colour; the header draws its labels in the
    // button text colour, so it is handed on there too.
    if (event->type() == QEvent::PaletteChange) {
        QPalette header = horizontalHeader()->palette();
        header.setColor(QPalette::ButtonText, palette().color(QPalette::Text));
        horizontalHeader()->setPalette(header);
    }
}

void ReceiptGrid::keepSelectionOnShownRows() {
    const int lastModelRow = m_table->rowCount() - 1;
    if (lastModelRow < 0)
        return;
    if (!selectionModel()->hasSelection() || currentIndex().row() > lastModelRow ||
        !currentIndex().isValid())
        selectRow(lastModelRow);
}

void ReceiptGrid::selectGridRow(int row) {
    if (row < 1 || row >= m_table->shownRowCount())
        throw ProgramError(QStringLiteral("Grid index out of range"));
    if (row == currentGridRow() && selectionModel()->isRowSelected(row - 1, {}))
        return;
    const int column = currentIndex().isValid() ? currentIndex().column() : 0;
    const QModelIndex target = m_table->index(row - 1, column);
    selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect |
                                                  QItemSelectionModel::Rows);
    scrollTo(target);
}

int ReceiptGrid::selectionBottom() const {
    // Asked for every cell painted: walk the few selection ranges, not the selected rows,
    // so that a selection over the whole register stays cheap.
    int bottom = 0;
    const QItemSelection selection = selectionModel()->selection();
    for (const QItemSelectionRange& range : selection)
        bottom = std::max(bottom, range.bottom() + 1);
    return bottom > 0 ? bottom : currentGridRow();
}

void ReceiptGrid::selectionChanged(const QItemSelection& selected,
                                   const QItemSelection& deselected) {
    QTableView::selectionChanged(selected, deselected);
    // The view repaints only the rows that joined or left the selection, but only the
    // bottom row is blue: when the bottom moves inside the selection (Shift and an arrow,
    // a drag back), the old bottom takes its state colour again and the new one turns blue.
    const int bottom = selectionBottom();
    if (bottom == m_paintedBottom)
        return;
    repaintGridRow(m_paintedBottom);
    repaintGridRow(bottom);
    m_paintedBottom = bottom;
}

void ReceiptGrid::repaintGridRow(int row) {
    if (row < 1 || row > m_table->rowCount())
        return;
    viewport()->update(
        QRect(0, rowViewportPosition(row - 1), viewport()->width(), rowHeight(row - 1)));
}

int ReceiptGrid::currentGridRow() const {
    return currentIndex().isValid() ? currentIndex().row() + 1 : 1;
}

void ReceiptGrid::mouseReleaseEvent(QMouseEvent* event) {
    QTableView::mouseReleaseEvent(event);
    // A click on the row already selected moves nothing, yet it is still a click: it makes
    // that row current again, also after a delete left CurrentRow on a row no longer shown.
    emit clickNotification();
}

void ReceiptGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    QTableView::mouseDoubleClickEvent(event);
    emit doubleClickNotification();
}
