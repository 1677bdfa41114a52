/*
 * Linear lookups over the receipt table's grid rows, which count from 1, so a result of 0 means no
 * row matched.
 */
#include "register/search.h"

#include "register/receipt_table.h"

int searchColumn(int fieldIndex) {
    // The list shows the fields in this order; "Неисправность" (column 6) is not offered.
    static constexpr int columns[] = {ColReceiptNo, ColClient,    ColPhone,   ColModel,
                                      ColImei,      ColBatteryNo, ColReceived};
    // An index outside 0 to 6, such as -1, falls back to the receipt number instead of reading
    // past the array.
    if (fieldIndex < 0 || fieldIndex >= int(std::size(columns)))
        return ColReceiptNo;
    return columns[fieldIndex];
}

int findPrefixRow(const ReceiptTable& table, int column, const QString& text, int firstRow,
                  int lastRow) {
    // Passing the last hit plus one continues a search; a start beyond lastRow yields 0.
    for (int row = std::max(firstRow, 1); row <= lastRow; ++row)
        if (prefixMatches(table.cell(column, row), text))
            return row;
    return 0;
}

// Unlike the prefix search, this needs the whole name equal, letter case included; among
// duplicates the lowest row wins.
int findClientRow(const ReceiptTable& table, const QString& text, int recordCount) {
    for (int row = 1; row <= recordCount; ++row)
        if (table.cell(ColClient, row) == text)
            return row;
    return 0;
}
