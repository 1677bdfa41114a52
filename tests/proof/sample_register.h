#pragma once
// A register of n sample receipts, put into a main window as the dialogs would leave it, and
// the bytes its save must write.
#include "register/main_window.h"
#include "register/register_file.h"
#include "tests/proof/sample_receipts.h"

namespace sample {

inline RegisterSettings settings(int receipts) {
    return {QStringLiteral("ООО «Связь-Сервис», ул. Ленина, 5"),
            QStringLiteral("Петров И.И."),
            QStringLiteral("+7 912 000-00-00"),
            QStringLiteral("Квитанция о приёме"),
            QStringLiteral("руб."),
            receipts + 1};
}

// Rows 1..receipts hold the sample receipts; every later row is emptied.
inline void fill(MainWindow& form, int receipts) {
    for (int row = 1; row <= receipts; ++row) {
        const auto cells = receipt(row);
        for (int c = 0; c < ColumnCount; ++c)
            form.setCell(c, row, cells[c]);
    }
    for (int row = receipts + 1; !form.cell(ColReceiptNo, row).isEmpty(); ++row)
        for (int c = 0; c < ColumnCount; ++c)
            form.setCell(c, row, QString());
    const RegisterSettings s = settings(receipts);
    form.RecordCount = receipts;
    form.NextReceiptNo = s.nextReceiptNo;
    form.FirmInfo = s.firmInfo;
    form.MasterName = s.masterName;
    form.MasterContacts = s.masterContacts;
    form.ReceiptTitle = s.receiptTitle;
    form.Currency = s.currency;
    form.refreshGrid();
}

// From the sample register of receipts - 1 rows to that of `receipts`, as a new receipt
// changes it: one row more and the counters.
inline void grow(MainWindow& form, int receipts) {
    const auto cells = receipt(receipts);
    for (int c = 0; c < ColumnCount; ++c)
        form.setCell(c, receipts, cells[c]);
    form.RecordCount = receipts;
    form.NextReceiptNo = settings(receipts).nextReceiptNo;
}

inline QByteArray registerBytes(int receipts) {
    QByteArray bytes;
    for (int row = 1; row <= receipts; ++row)
        bytes += encodeReceiptRecord(ReceiptRecord{receipt(row), settings(receipts)});
    return bytes;
}

// Whether the window holds exactly the sample register of `receipts` rows, as loaded.
inline bool holds(const MainWindow& form, int receipts) {
    if (form.RecordCount != receipts)
        return false;
    for (int row = 1; row <= receipts + 1; ++row) {
        const auto cells = row <= receipts ? receipt(row) : std::array<QString, ColumnCount>{};
        for (int c = 0; c < ColumnCount; ++c)
            if (form.cell(c, row) != cells[c])
                return false;
    }
    const RegisterSettings s = settings(receipts);
    return receipts == 0 ||
           (form.FirmInfo == s.firmInfo && form.MasterName == s.masterName &&
            form.MasterContacts == s.masterContacts && form.ReceiptTitle == s.receiptTitle &&
            form.Currency == s.currency && form.NextReceiptNo == s.nextReceiptNo);
}

} // namespace sample
