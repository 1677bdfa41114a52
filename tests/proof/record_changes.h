#pragma once
// The changes a shop makes to a register, each from the sample register of four receipts, as
// the store sees them: the table after the change and the store operation the window calls.
// With the bytes a whole save of that table writes, and the bytes the record-level save must
// leave (the older records keep the next receipt number of their last save).
#include "register/receipt_table.h"
#include "register/register_file_store.h"
#include "tests/proof/sample_register.h"

#include <QBuffer>
#include <QStringList>
#include <functional>
#include <memory>

namespace sample {

inline void fillTable(ReceiptTable& table, int receipts) {
    for (int row = 1; row <= receipts; ++row)
        table.setRowCells(row, receipt(row));
}

inline QByteArray wholeSave(const RegisterRows& rows) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    int row = 1;
    writeRegisterRows(buffer, rows.settings(), [&]() -> const RecordCells* {
        const RecordCells* cells = rows.row(row);
        if (cells)
            ++row;
        return cells;
    });
    return buffer.data();
}

struct RecordChange {
    QString name;
    std::unique_ptr<ReceiptTable> after = std::make_unique<ReceiptTable>();
    RegisterSettings settings;                                     // after the change
    std::function<bool(RegisterStore&, const RegisterRows&)> save; // as the window calls it
    QByteArray expected; // what the save leaves in the file
    RegisterRows rows() const { return RegisterRows(*after, settings); }
};

inline const QStringList& recordChangeNames() {
    static const QStringList names = {"new receipt", "edited receipt", "printed mark",
                                      "deleted receipt", "settings"};
    return names;
}

// From the register of four sample receipts, saved whole.
inline RecordChange recordChange(const QString& name) {
    RecordChange c;
    c.name = name;
    fillTable(*c.after, 4);
    c.settings = settings(4);
    const QByteArray before = registerBytes(4);
    const auto replaced = [&](int row) {
        QByteArray bytes = before;
        const RecordCells& cells = *c.after->storedRow(row);
        bytes.replace((row - 1) * registerfile::RecordSize, registerfile::RecordSize,
                      encodeReceiptRecord(ReceiptRecord{cells, c.settings}));
        return bytes;
    };
    if (name == QLatin1String("new receipt")) {
        c.after->setRowCells(5, receipt(5));
        c.settings = settings(5);
        c.save = [](RegisterStore& s, const RegisterRows& r) { return s.appendReceipt(r, 5); };
        c.expected = before + encodeReceiptRecord(ReceiptRecord{receipt(5), c.settings});
    } else if (name == QLatin1String("edited receipt")) {
        c.after->setCell(ColWorksDone, 2, QStringLiteral("Замена шлейфа"));
        c.after->setCell(ColCharged, 2, QStringLiteral("1900"));
        c.save = [](RegisterStore& s, const RegisterRows& r) { return s.rewriteReceipt(r, 2); };
        c.expected = replaced(2);
    } else if (name == QLatin1String("printed mark")) {
        c.after->setCell(ColReceiptPrinted, 4, QStringLiteral("-"));
        c.save = [](RegisterStore& s, const RegisterRows& r) { return s.rewriteReceipt(r, 4); };
        c.expected = replaced(4);
    } else if (name == QLatin1String("deleted receipt")) {
        for (int row = 2; row <= 3; ++row)
            c.after->setRowCells(row, receipt(row + 1));
        c.after->setRowCells(4, {});
        c.save = [](RegisterStore& s, const RegisterRows& r) { return s.deleteReceipt(r, 2); };
        c.expected = wholeSave(c.rows());
    } else {
        c.settings.firmInfo = QStringLiteral("ИП Сидоров, пр. Мира, 12");
        c.save = [](RegisterStore& s, const RegisterRows& r) { return s.replaceAll(r); };
        c.expected = wholeSave(c.rows());
    }
    return c;
}

} // namespace sample
