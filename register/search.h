#pragma once
// The main window's searches as plain functions over the receipt table: no widgets, so they
// are tested and measured on their own. Rows are grid rows (row 0 is the header).
#include <QString>
#include <QStringView>

class ReceiptTable;

// The column searched for an item of the search field list; no item chosen (-1) or an
// unknown item searches the receipt number.
int searchColumn(int fieldIndex);

// A cell matches when its first characters are the search text exactly, letter case
// respected; a shorter cell does not match, and the empty text matches every cell.
inline bool prefixMatches(QStringView cell, QStringView text) {
    // Qt's startsWith lets no non-null text match a null cell, and a cell never written is
    // null: the empty text is taken apart.
    return text.isEmpty() || cell.startsWith(text, Qt::CaseSensitive);
}

// The first row in firstRow..lastRow whose cell in the column matches the text; 0 when none
// does (also when firstRow > lastRow).
int findPrefixRow(const ReceiptTable& table, int column, const QString& text, int firstRow,
                  int lastRow);

// The first receipt row 1..recordCount whose client name equals the whole text; 0 when none.
int findClientRow(const ReceiptTable& table, const QString& text, int recordCount);

// The last row the searches look at: the last receipt, or the one empty row shown when
// there is none.
inline int lastSearchedRow(int recordCount) {
    return recordCount > 0 ? recordCount : 1;
}
