#include "register/register_file.h"

#include "platform/codepage1251.h"
#include "platform/safe_write.h"

#include <QIODevice>
#include <QtEndian>
#include <cstring>

using namespace registerfile;

void encodeTextField(QStringView text, char* field) {
    // Cut after encoding, so that a character the code page cannot hold counts as one.
    const QByteArray bytes = cp1251::encode(text).left(MaxTextLength);
    field[0] = static_cast<char>(bytes.size());
    std::memcpy(field + 1, bytes.constData(), static_cast<size_t>(bytes.size()));
    std::memset(field + 1 + bytes.size(), 0, static_cast<size_t>(MaxTextLength - bytes.size()));
}

QString decodeTextField(const char* field) {
    const int length = std::min<int>(static_cast<unsigned char>(field[0]), MaxTextLength);
    return cp1251::decode(QByteArrayView(field + 1, length));
}

void encodeReceiptRecord(const ReceiptRecord& record, char* bytes) {
    for (int column = 0; column < ColumnCount; ++column)
        encodeTextField(record.cells[column], bytes + columnOffset(column));
    const RegisterSettings& s = record.settings;
    encodeTextField(s.firmInfo, bytes + FirmInfoOffset);
    encodeTextField(s.masterName, bytes + MasterNameOffset);
    encodeTextField(s.masterContacts, bytes + MasterContactsOffset);
    encodeTextField(s.receiptTitle, bytes + ReceiptTitleOffset);
    encodeTextField(s.currency, bytes + CurrencyOffset);
    bytes[FillerOffset] = 0;
    bytes[FillerOffset + 1] = 0;
    qToLittleEndian<qint32>(s.nextReceiptNo, bytes + NextReceiptNoOffset);
}

QByteArray encodeReceiptRecord(const ReceiptRecord& record) {
    QByteArray bytes(RecordSize, Qt::Uninitialized);
    encodeReceiptRecord(record, bytes.data());
    return bytes;
}

ReceiptRecord decodeReceiptRecord(QByteArrayView bytes) {
    Q_ASSERT(bytes.size() == RecordSize);
    const char* data = bytes.data();
    ReceiptRecord record;
    for (int column = 0; column < ColumnCount; ++column)
        record.cells[column] = decodeTextField(data + columnOffset(column));
    RegisterSettings& s = record.settings;
    s.firmInfo = decodeTextField(data + FirmInfoOffset);
    s.masterName = decodeTextField(data + MasterNameOffset);
    s.masterContacts = decodeTextField(data + MasterContactsOffset);
    s.receiptTitle = decodeTextField(data + ReceiptTitleOffset);
    s.currency = decodeTextField(data + CurrencyOffset);
    s.nextReceiptNo = qFromLittleEndian<qint32>(data + NextReceiptNoOffset);
    return record;
}

bool readRegister(QIODevice& device, const std::function<void(const ReceiptRecord&)>& take) {
    char buffer[RecordSize];
    for (;;) {
        qint64 got = 0;
        while (got < RecordSize) {
            const qint64 n = device.read(buffer + got, RecordSize - got);
            if (n < 0)
                return false;
            if (n == 0)
                break;
            got += n;
        }
        if (got == 0)
            return device.atEnd();
        if (got < RecordSize)
            return false; // a last record cut short
        take(decodeReceiptRecord(QByteArrayView(buffer, RecordSize)));
    }
}

bool writeRegister(QIODevice& device, const std::function<bool(ReceiptRecord& record)>& next) {
    char bytes[RecordSize];
    ReceiptRecord record;
    while (next(record)) {
        encodeReceiptRecord(record, bytes);
        if (!writeAll(device, QByteArrayView(bytes, RecordSize)))
            return false;
    }
    return true;
}
