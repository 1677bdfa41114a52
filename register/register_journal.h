#pragma once
// The write-ahead journal beside the register ("base.dat.journal"). Before a record is
// written into the register, the change is written to the journal and synced; once the
// register holds it on the disk, the entry is wiped. At the next start, whatever a crash
// interrupted is finished or undone from the journal, so the register is always the one
// before a change or the one after it.
//
// One entry, little-endian: "ZJ01", the step ('A' append, 'W' rewrite in place), three zero
// bytes, the register offset the step writes at (8 bytes), the new record, the record it
// replaces (zeros for an append), and a 64-bit FNV-1a checksum of all bytes before it.
#include "register/register_file.h"

#include <QByteArray>
#include <optional>

namespace registerjournal {

enum class Step : char { Append = 'A', Rewrite = 'W' };

struct Entry {
    Step step = Step::Rewrite;
    qint64 offset = 0; // where the record goes; for an append, the register's size before it
    QByteArray record; // RecordSize bytes
    QByteArray before; // RecordSize bytes: the record replaced; zeros for an append
    bool operator==(const Entry&) const = default;
};

constexpr int EntrySize = 16 + 2 * registerfile::RecordSize + 8;

QByteArray encodeEntry(const Entry& entry);
// A whole entry with a right checksum, or nothing: an entry cut short or damaged by the
// crash is discarded, and the step it announced never touched the register.
std::optional<Entry> decodeEntry(QByteArrayView bytes);

// What an entry asks of the register as it is found at start-up.
enum class Repair {
    None,        // the step had not begun, was complete, or the register changed since
    WriteRecord, // a rewrite was under way: write the entry's record at its offset
    CutAtOffset, // an append was under way: cut the register back to its size before it
};
// `registerSize` is the register's size now; `found` the RecordSize bytes at the entry's
// offset (fewer where the register ends before).
Repair repairFor(const Entry& entry, qint64 registerSize, QByteArrayView found);

} // namespace registerjournal
