/*
 * Stores the receipt texts by grid row and shows the first m_shownRows of them to Qt's views as a
 * table model. Storage and display grow separately: writes extend m_rows, while only
 * setShownRowCount changes the row count views see. Writes to shown cells are signalled, and
 * writes to hidden rows stay silent until the rows are shown.
 */
#include "register/receipt_table.h"

ReceiptTable::ReceiptTable(QObject* parent) : QAbstractTableModel(parent) {}

QString ReceiptTable::cell(int column, int row) const {
    if (column < 0 || column >= ColumnCount || row < 0 || static_cast<size_t>(row) >= m_rows.size())
        return {};
    return m_rows[static_cast<size_t>(row)][static_cast<size_t>(column)];
}

void ReceiptTable::setCell(int column, int row, const QString& text) {
    if (column < 0 || column >= ColumnCount || row < 0)
        return;
    if (static_cast<size_t>(row) >= m_rows.size()) {
        if (text.isEmpty())
            return; // an unwritten cell already reads as empty
        // May reallocate, so a pointer from storedRow does not survive a write past the stored
        // rows.
        m_rows.resize(static_cast<size_t>(row) + 1);
    }
    QString& stored = m_rows[static_cast<size_t>(row)][static_cast<size_t>(column)];
    // QString treats null and empty as equal, so nullness is compared separately.
    if (stored == text && stored.isNull() == text.isNull())
        return;
    stored = text;
    if (row == 0)
        emit headerDataChanged(Qt::Horizontal, column, column);
    else if (row < m_shownRows) {
        const QModelIndex changed = index(row - 1, column);
        emit dataChanged(changed, changed, {Qt::DisplayRole});
    }
}

void ReceiptTable::setRowCells(int row, const std::array<QString, ColumnCount>& cells) {
    // A shown row tells the view of each change, as setCell does.
    if (row <= 0 || row < m_shownRows) {
        for (int column = 0; column < ColumnCount; ++column)
            setCell(column, row, cells[static_cast<size_t>(column)]);
        return;
    }
    // Hidden rows need no signals. The row is created at its first non-empty text, so an all-empty
    // row past the end takes no storage.
    for (size_t column = 0; column < cells.size(); ++column) {
        const QString& text = cells[column];
        if (static_cast<size_t>(row) >= m_rows.size()) {
            if (text.isEmpty())
                continue; // an unwritten cell already reads as empty
            m_rows.resize(static_cast<size_t>(row) + 1);
        }
        QString& stored = m_rows[static_cast<size_t>(row)][column];
        if (!(stored == text && stored.isNull() == text.isNull()))
            stored = text;
    }
}

void ReceiptTable::setShownRowCount(int gridRows) {
    gridRows = std::max(gridRows, 1);
    if (gridRows == m_shownRows)
        return;
    if (gridRows > m_shownRows) {
        // Model rows are numbered one below grid rows: growing from 2 to 5 inserts model rows 1 to
        // 3.
        beginInsertRows({}, m_shownRows - 1, gridRows - 2);
        m_shownRows = gridRows;
        endInsertRows();
    } else {
        // Shrinking from 5 to 2 removes model rows 1 to 3 from view only; their texts stay in
        // m_rows and reappear if the count grows again.
        beginRemoveRows({}, gridRows - 1, m_shownRows - 2);
        m_shownRows = gridRows;
        endRemoveRows();
    }
}

int ReceiptTable::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_shownRows - 1;
}

int ReceiptTable::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ReceiptTable::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || role != Qt::DisplayRole)
        return {};
    return cell(index.column(), index.row() + 1);
}

QVariant ReceiptTable::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return cell(section, 0);
}

Qt::ItemFlags ReceiptTable::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}
