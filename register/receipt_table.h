#pragma once
// The cell store of the receipt table. Grid row 0 is the header (the view's horizontal
// header); grid row r > 0 is model row r - 1. Cells are readable and writable in any row,
// also past the rows shown: a text written there stays stored and shows up once the row
// count grows, and a cell never written reads as the empty text.
#include "register/receipt_columns.h"

#include <QAbstractTableModel>
#include <array>
#include <vector>

// Whether a dataChanged range from topLeft to bottomRight covers the column.
inline bool rangeCoversColumn(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                              int column) {
    return topLeft.column() <= column && column <= bottomRight.column();
}

class ReceiptTable : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ReceiptTable(QObject* parent = nullptr);

    // Grid coordinates: column 0..16, row 0 (header) upwards.
    QString cell(int column, int row) const;
    void setCell(int column, int row, const QString& text);

    // Number of grid rows shown, the header row included (at least 1).
    int shownRowCount() const { return m_shownRows; }
    void setShownRowCount(int gridRows);
    // Room for cells up to grid row `gridRows` - 1 without regrowing, for a load of known size.
    void reserveRows(int gridRows) { m_rows.reserve(static_cast<size_t>(std::max(gridRows, 0))); }

    // The cells of grid row `row` as stored, or nullptr for a row never written (all empty).
    const std::array<QString, ColumnCount>* storedRow(int row) const {
        return row >= 0 && static_cast<size_t>(row) < m_rows.size()
                   ? &m_rows[static_cast<size_t>(row)]
                   : nullptr;
    }
    // setCell for every column of a row, in one step when the row is not shown yet.
    void setRowCells(int row, const std::array<QString, ColumnCount>& cells);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    using Row = std::array<QString, ColumnCount>;
    std::vector<Row> m_rows; // indexed by grid row; grows on writing
    int m_shownRows = 1;
};
