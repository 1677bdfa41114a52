#pragma once
// The register file "base.dat": a sequence of 1128-byte records with no header, one per
// receipt. Each record carries the register's settings and the next receipt number too;
// on reading, the last record's values count.
#include "register/receipt_columns.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <functional>

class QIODevice;

namespace registerfile {
constexpr int RecordSize = 1128;
constexpr int TextFieldSize = 51; // a length byte, then 50 bytes
constexpr int MaxTextLength = 50;

// Offsets of the text fields of one record, by what they hold.
constexpr int columnOffset(int column) {
    return column <= ColReceiptPrinted ? column * TextFieldSize
           : column == ColWarranty     ? 918
                                       : 1020; // ColWorksDone
}
constexpr int FirmInfoOffset = 765;
constexpr int MasterNameOffset = 816;
constexpr int MasterContactsOffset = 867;
constexpr int ReceiptTitleOffset = 969;
constexpr int CurrencyOffset = 1071;
constexpr int FillerOffset = 1122; // two bytes, written as 0, ignored when read
constexpr int NextReceiptNoOffset = 1124;
} // namespace registerfile

// What travels with every record.
struct RegisterSettings {
    QString firmInfo, masterName, masterContacts, receiptTitle, currency;
    qint32 nextReceiptNo = 0; // as stored; the reader of the register makes 0 into 1
    bool operator==(const RegisterSettings&) const = default;
};

struct ReceiptRecord {
    std::array<QString, ColumnCount> cells;
    RegisterSettings settings;
    bool operator==(const ReceiptRecord&) const = default;
};

// One text field as stored: the text in Windows-1251 ('?' for what the code page cannot
// hold), cut to 50 characters; and back, a stored length above 50 read as 50.
void encodeTextField(QStringView text, char* field);
QString decodeTextField(const char* field);

// One record, exactly RecordSize bytes.
void encodeReceiptRecord(const ReceiptRecord& record, char* bytes);
QByteArray encodeReceiptRecord(const ReceiptRecord& record);
ReceiptRecord decodeReceiptRecord(QByteArrayView bytes); // bytes.size() == RecordSize

// Hands each whole record to `take`, in file order, until the end of the device. Returns true
// when the device ended on a record boundary; false at a read error or a last record cut
// short, after the records before it were taken.
bool readRegister(QIODevice& device, const std::function<void(const ReceiptRecord&)>& take);

// The same, for loading a table: hands over only the cells of each record and decodes the
// settings of the last whole record alone (they are the ones that count) into `lastSettings`,
// also when the device ended part-way; with no whole record they are empty.
using RecordCells = std::array<QString, ColumnCount>;
// `asSaved`, when given, tells whether every record read holds exactly the bytes a save of
// the table writes (nothing after a text, the filler zero, the same settings in every
// record), the next receipt numbers aside.
bool readRegisterCells(QIODevice& device, const std::function<void(const RecordCells&)>& take,
                       RegisterSettings& lastSettings, bool* asSaved = nullptr);

// Writes the records `next` fills in, until it returns false; false on any shortfall.
bool writeRegister(QIODevice& device, const std::function<bool(ReceiptRecord& record)>& next);

// The same bytes for a save of the table, where every record carries the same settings: one
// record for each row `nextRow` hands over, until it hands over none. The cells are encoded
// from where they are kept, without copying them first.
bool writeRegisterRows(QIODevice& device, const RegisterSettings& settings,
                       const std::function<const RecordCells*()>& nextRow);
