#include "register/register_file.h"

#include "platform/codepage1251.h"
#include "platform/safe_write.h"

#include <QIODevice>
#include <QtEndian>
#include <cstring>
#include <optional>

using namespace registerfile;

void encodeTextField(QStringView text, char* field) {
    // Cut while encoding, so that a character the code page cannot hold counts as one.
    const qsizetype length = cp1251::encodeInto(text, field + 1, MaxTextLength);
    field[0] = static_cast<char>(length);
    std::memset(field + 1 + length, 0, static_cast<size_t>(MaxTextLength - length));
}

QString decodeTextField(const char* field) {
    const int length = std::min<int>(static_cast<unsigned char>(field[0]), MaxTextLength);
    return cp1251::decode(QByteArrayView(field + 1, length));
}

namespace {
void encodeCells(const ReceiptRecord& record, char* bytes) {
    for (int column = 0; column < ColumnCount; ++column)
        encodeTextField(record.cells[column], bytes + columnOffset(column));
}

void encodeSettings(const RegisterSettings& s, char* bytes) {
    encodeTextField(s.firmInfo, bytes + FirmInfoOffset);
    encodeTextField(s.masterName, bytes + MasterNameOffset);
    encodeTextField(s.masterContacts, bytes + MasterContactsOffset);
    encodeTextField(s.receiptTitle, bytes + ReceiptTitleOffset);
    encodeTextField(s.currency, bytes + CurrencyOffset);
    bytes[FillerOffset] = 0;
    bytes[FillerOffset + 1] = 0;
    qToLittleEndian<qint32>(s.nextReceiptNo, bytes + NextReceiptNoOffset);
}
} // namespace

void encodeReceiptRecord(const ReceiptRecord& record, char* bytes) {
    encodeCells(record, bytes);
    encodeSettings(record.settings, bytes);
}

QByteArray encodeReceiptRecord(const ReceiptRecord& record) {
    QByteArray bytes(RecordSize, Qt::Uninitialized);
    encodeReceiptRecord(record, bytes.data());
    return bytes;
}

namespace {
void decodeCells(const char* data, std::array<QString, ColumnCount>& cells) {
    for (int column = 0; column < ColumnCount; ++column)
        cells[column] = decodeTextField(data + columnOffset(column));
}

RegisterSettings decodeSettings(const char* data) {
    RegisterSettings s;
    s.firmInfo = decodeTextField(data + FirmInfoOffset);
    s.masterName = decodeTextField(data + MasterNameOffset);
    s.masterContacts = decodeTextField(data + MasterContactsOffset);
    s.receiptTitle = decodeTextField(data + ReceiptTitleOffset);
    s.currency = decodeTextField(data + CurrencyOffset);
    s.nextReceiptNo = qFromLittleEndian<qint32>(data + NextReceiptNoOffset);
    return s;
}

// Records are written in blocks of about 256 KiB, for few system calls, and read in blocks of
// about 64 KiB on the stack, so that a load leaves no buffer behind in the heap.
constexpr int RecordsPerBlock = 232;
constexpr int BlockSize = RecordsPerBlock * RecordSize;
constexpr int ReadBlockSize = 58 * RecordSize;

// Reads the device a block at a time and calls `take` with each whole record, in file order;
// see readRegister.
bool readRecords(QIODevice& device, const std::function<void(const char* record)>& take) {
    std::array<char, ReadBlockSize> block;
    for (;;) {
        qint64 got = 0;
        qint64 n = 0;
        while (got < ReadBlockSize &&
               (n = device.read(block.data() + got, ReadBlockSize - got)) > 0)
            got += n;
        const qint64 whole = got / RecordSize;
        for (qint64 i = 0; i < whole; ++i)
            take(block.data() + i * RecordSize);
        if (n < 0)
            return false;
        if (got < ReadBlockSize)
            return got == whole * RecordSize && device.atEnd(); // else a last record cut short
    }
}
} // namespace

ReceiptRecord decodeReceiptRecord(QByteArrayView bytes) {
    Q_ASSERT(bytes.size() == RecordSize);
    ReceiptRecord record;
    decodeCells(bytes.data(), record.cells);
    record.settings = decodeSettings(bytes.data());
    return record;
}

bool readRegister(QIODevice& device, const std::function<void(const ReceiptRecord&)>& take) {
    return readRecords(device, [&](const char* bytes) {
        take(decodeReceiptRecord(QByteArrayView(bytes, RecordSize)));
    });
}

namespace {
// The texts of one column decoded lately, by their stored bytes. Registers repeat a few
// texts in most columns (a date, a readiness mark, a kit, the models and faults of the
// week), and a repeated text is not decoded again: the cell shares the text decoded before,
// which saves the table's memory and the load's time.
class RecentTexts {
public:
    const QString& textOf(const char* field) {
        const int length = std::min<int>(static_cast<unsigned char>(field[0]), MaxTextLength);
        for (Entry& entry : m_entries)
            if (entry.used && entry.length == length &&
                (length == 0 || (entry.bytes[length - 1] == field[length] &&
                                 std::memcmp(entry.bytes, field + 1, size_t(length)) == 0)))
                return entry.text;
        Entry& entry = m_entries[m_next];
        m_next = (m_next + 1) % Size;
        entry.used = true;
        entry.length = length;
        std::memcpy(entry.bytes, field + 1, size_t(length));
        entry.text = decodeTextField(field);
        return entry.text;
    }

private:
    static constexpr int Size = 8;
    struct Entry {
        bool used = false;
        int length = 0;
        char bytes[MaxTextLength];
        QString text;
    };
    std::array<Entry, Size> m_entries{};
    int m_next = 0;
};
} // namespace

namespace {
// Whether a record holds what encodeReceiptRecord writes for its texts: every length within
// 50, zeros after each text and in the filler.
bool fieldsAsWritten(const char* bytes) {
    for (int offset = 0; offset < FillerOffset; offset += TextFieldSize) {
        const int length = static_cast<unsigned char>(bytes[offset]);
        if (length > MaxTextLength)
            return false;
        for (int i = 1 + length; i < TextFieldSize; ++i)
            if (bytes[offset + i] != 0)
                return false;
    }
    return bytes[FillerOffset] == 0 && bytes[FillerOffset + 1] == 0;
}

bool sameSettingsFields(const char* a, const char* b) {
    for (const int offset : {FirmInfoOffset, MasterNameOffset, MasterContactsOffset,
                             ReceiptTitleOffset, CurrencyOffset})
        if (std::memcmp(a + offset, b + offset, TextFieldSize) != 0)
            return false;
    return true;
}
} // namespace

bool readRegisterCells(QIODevice& device, const std::function<void(const RecordCells&)>& take,
                       RegisterSettings& lastSettings, bool* asSaved) {
    std::array<RecentTexts, ColumnCount> recent;
    char first[RecordSize];
    char last[RecordSize];
    RecordCells cells;
    bool any = false;
    bool uniform = true;
    const bool whole = readRecords(device, [&](const char* bytes) {
        for (int column = 0; column < ColumnCount; ++column)
            cells[column] = recent[column].textOf(bytes + columnOffset(column));
        take(cells);
        if (!any)
            std::memcpy(first, bytes, RecordSize);
        if (asSaved && uniform)
            uniform = fieldsAsWritten(bytes) && sameSettingsFields(first, bytes);
        std::memcpy(last, bytes, RecordSize);
        any = true;
    });
    if (asSaved)
        *asSaved = whole && uniform;
    lastSettings = any ? decodeSettings(last) : RegisterSettings{};
    return whole;
}

bool writeRegister(QIODevice& device, const std::function<bool(ReceiptRecord& record)>& next) {
    // The settings are the same in every record of a save, so their bytes are encoded again
    // only when they change.
    QByteArray block(RecordsPerBlock * RecordSize, '\0');
    std::optional<RegisterSettings> encoded;
    std::array<bool, RecordsPerBlock> slotHasSettings{};
    int filled = 0;
    ReceiptRecord record;
    while (next(record)) {
        char* bytes = block.data() + filled * RecordSize;
        encodeCells(record, bytes);
        if (encoded != record.settings) {
            encoded = record.settings;
            slotHasSettings.fill(false);
        }
        if (!slotHasSettings[filled]) {
            encodeSettings(record.settings, bytes);
            slotHasSettings[filled] = true;
        }
        if (++filled == RecordsPerBlock) {
            if (!writeAll(device, block))
                return false;
            filled = 0;
        }
    }
    return writeAll(device, QByteArrayView(block).first(filled * RecordSize));
}

bool writeRegisterRows(QIODevice& device, const RegisterSettings& settings,
                       const std::function<const RecordCells*()>& nextRow) {
    // The settings' bytes go into every slot of the block once; after that only the cells
    // are encoded, straight from the row's texts.
    QByteArray block(BlockSize, Qt::Uninitialized);
    for (int slot = 0; slot < RecordsPerBlock; ++slot)
        encodeSettings(settings, block.data() + slot * RecordSize);
    int filled = 0;
    while (const RecordCells* cells = nextRow()) {
        char* bytes = block.data() + filled * RecordSize;
        for (int column = 0; column < ColumnCount; ++column)
            encodeTextField((*cells)[column], bytes + columnOffset(column));
        if (++filled == RecordsPerBlock) {
            if (!writeAll(device, block))
                return false;
            filled = 0;
        }
    }
    return writeAll(device, QByteArrayView(block).first(filled * RecordSize));
}
