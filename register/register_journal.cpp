#include "register/register_journal.h"

#include <QtEndian>
#include <cstring>

using registerfile::RecordSize;

namespace registerjournal {

namespace {
constexpr char Magic[4] = {'Z', 'J', '0', '1'};
constexpr int RecordOffset = 16;
constexpr int BeforeOffset = RecordOffset + RecordSize;
constexpr int ChecksumOffset = BeforeOffset + RecordSize;

quint64 checksum(QByteArrayView bytes) {
    quint64 hash = 14695981039346656037ull;
    for (const char byte : bytes) {
        hash ^= static_cast<unsigned char>(byte);
        hash *= 1099511628211ull;
    }
    return hash;
}

// A page written only in part leaves each byte of the record either as it was or as the
// rewrite puts it. Any other byte was written by a later change, which the journal no
// longer describes.
bool partWayBetween(QByteArrayView found, QByteArrayView before, QByteArrayView after) {
    for (qsizetype i = 0; i < found.size(); ++i)
        if (found[i] != before[i] && found[i] != after[i])
            return false;
    return true;
}
} // namespace

QByteArray encodeEntry(const Entry& entry) {
    Q_ASSERT(entry.record.size() == RecordSize);
    QByteArray bytes(EntrySize, '\0');
    char* data = bytes.data();
    std::memcpy(data, Magic, sizeof Magic);
    data[4] = static_cast<char>(entry.step);
    qToLittleEndian<qint64>(entry.offset, data + 8);
    std::memcpy(data + RecordOffset, entry.record.constData(), RecordSize);
    if (entry.before.size() == RecordSize)
        std::memcpy(data + BeforeOffset, entry.before.constData(), RecordSize);
    qToLittleEndian<quint64>(checksum(QByteArrayView(bytes).first(ChecksumOffset)),
                             data + ChecksumOffset);
    return bytes;
}

std::optional<Entry> decodeEntry(QByteArrayView bytes) {
    if (bytes.size() != EntrySize || std::memcmp(bytes.data(), Magic, sizeof Magic) != 0 ||
        qFromLittleEndian<quint64>(bytes.data() + ChecksumOffset) !=
            checksum(bytes.first(ChecksumOffset)))
        return std::nullopt;
    const char step = bytes[4];
    if ((step != char(Step::Append) && step != char(Step::Rewrite)) || bytes[5] || bytes[6] ||
        bytes[7])
        return std::nullopt;
    Entry entry;
    entry.step = Step(step);
    entry.offset = qFromLittleEndian<qint64>(bytes.data() + 8);
    entry.record = bytes.sliced(RecordOffset, RecordSize).toByteArray();
    entry.before = bytes.sliced(BeforeOffset, RecordSize).toByteArray();
    // No register comes near 2^62 bytes; the bound keeps the arithmetic on offsets in range.
    if (entry.offset < 0 || entry.offset > (qint64(1) << 62) || entry.offset % RecordSize != 0)
        return std::nullopt;
    return entry;
}

Repair repairFor(const Entry& entry, qint64 registerSize, QByteArrayView found) {
    if (entry.step == Step::Append)
        // Only the append itself leaves the register part of a record longer than it was;
        // every other save writes whole records.
        return registerSize > entry.offset && registerSize < entry.offset + RecordSize
                   ? Repair::CutAtOffset
                   : Repair::None;
    if (found.size() != RecordSize || found == QByteArrayView(entry.record))
        return Repair::None;
    return partWayBetween(found, entry.before, entry.record) ? Repair::WriteRecord : Repair::None;
}

} // namespace registerjournal
