#pragma once
// The seventeen columns of the receipt table, addressed by number everywhere: the register
// file stores them by number, so their order never changes.
#include <QString>
#include <array>

enum Column : int {
    ColReceiptNo = 0,
    ColClient = 1,
    ColPhone = 2,
    ColModel = 3,
    ColImei = 4,
    ColBatteryNo = 5,
    ColFault = 6,
    ColReceived = 7,
    ColEstimate = 8,
    ColIssued = 9,
    ColReady = 10,
    ColKit = 11,
    ColCost = 12,
    ColCharged = 13,
    ColReceiptPrinted = 14,
    ColWarranty = 15,
    ColWorksDone = 16,
};

inline constexpr int ColumnCount = 17;

// Header texts written into row 0 at start-up.
QString columnHeaderText(int column);
// Designed column widths in pixels.
inline constexpr std::array<int, ColumnCount> ColumnWidths = {44, 137, 91, 95, 60, 66, 99, 71, 53,
                                                              81, 26,  69, 34, 31, 25, 64, 224};
