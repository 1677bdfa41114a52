#include "register/register_file_store.h"

#include "platform/durable_files.h"
#include "platform/file_names.h"
#include "platform/safe_write.h"
#include "register/receipt_table.h"
#include "register/register_journal.h"

#include <QFile>
#include <QFileInfo>

using namespace registerjournal;
using registerfile::NextReceiptNoOffset;
using registerfile::RecordSize;

const RecordCells* RegisterRows::row(int row) const {
    const RecordCells* cells = row >= 1 ? m_table.storedRow(row) : nullptr;
    return cells && !(*cells)[ColReceiptNo].isEmpty() ? cells : nullptr;
}

namespace {
QByteArray settingsRecord(const RegisterSettings& settings) {
    return encodeReceiptRecord(ReceiptRecord{{}, settings});
}

bool synced(QFile& file) {
    return syncFailure(file).isEmpty();
}

bool readRecordAt(QFile& file, qint64 offset, QByteArray& record) {
    record = file.seek(offset) ? file.read(RecordSize) : QByteArray();
    return record.size() == RecordSize;
}

bool writeSyncedAt(QFile& file, qint64 offset, QByteArrayView record) {
    return file.seek(offset) && writeAll(file, record) && synced(file);
}

// The journal keeps its size between changes, so that writing an entry over the last one
// needs no room found on the disk and its sync no more than the entry's own blocks; an entry
// is wiped by zeroing its first bytes, which makes it one no start will take.
void wipeEntry(QFile& journal) {
    static const char zeros[8] = {};
    // An entry left whole would be taken by the next start, also over a register put back
    // from a backup copy since: should the wipe fail, the journal is emptied instead.
    if (!journal.seek(0) || !writeAll(journal, QByteArrayView(zeros, sizeof zeros)))
        journal.resize(0);
}
} // namespace

RegisterFileStore::RegisterFileStore(const QString& registerName) : m_registerName(registerName) {}

QString RegisterFileStore::registerPath() const {
    return resolveFileName(m_registerName);
}

QString RegisterFileStore::journalPath() const {
    return resolveFileName(m_registerName + QStringLiteral(".journal"));
}

bool RegisterFileStore::discardJournal() const {
    const QString journal = journalPath();
    return !QFile::exists(journal) || QFile::remove(journal);
}

void RegisterFileStore::recover() {
    QFile journal(journalPath());
    if (!journal.exists() || journal.size() == 0 || !journal.open(QIODevice::ReadWrite))
        return;
    if (const std::optional<Entry> entry = decodeEntry(journal.read(EntrySize))) {
        QFile file(registerPath());
        // A register that cannot be written now keeps its journal for a start that can.
        if (file.exists() && !file.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
            return;
        QByteArray found;
        if (file.isOpen())
            readRecordAt(file, entry->offset, found);
        switch (file.isOpen() ? repairFor(*entry, file.size(), found) : Repair::None) {
        case Repair::WriteRecord:
            if (!writeSyncedAt(file, entry->offset, entry->record))
                return;
            break;
        case Repair::CutAtOffset:
            if (!file.resize(entry->offset) || !synced(file))
                return;
            break;
        case Repair::None:
            break;
        }
    }
    if (journal.resize(0))
        synced(journal);
}

void RegisterFileStore::loaded(const RegisterRows& rows, bool asStored) {
    int records = 0;
    while (rows.row(records + 1))
        ++records;
    stored(records, rows.settings());
    m_holdsTable = asStored && QFileInfo(registerPath()).size() == qint64(records) * RecordSize;
}

void RegisterFileStore::stored(int records, const RegisterSettings& settings) {
    m_holdsTable = true;
    m_records = records;
    m_settingsRecord = settingsRecord(settings);
}

bool RegisterFileStore::holdsStoredTable() const {
    return m_holdsTable && QFileInfo(registerPath()).size() == qint64(m_records) * RecordSize;
}

bool RegisterFileStore::appendReceipt(const RegisterRows& rows, int row) {
    // The new record carries the new next receipt number, the ones before keep theirs; the
    // settings must be those of the file, or every record would have to change.
    const bool sameSettings =
        m_records == 0 ||
        QByteArrayView(settingsRecord(rows.settings())).first(NextReceiptNoOffset) ==
            QByteArrayView(m_settingsRecord).first(NextReceiptNoOffset);
    const RecordCells* cells = rows.row(row);
    if (!holdsStoredTable() || row != m_records + 1 || !cells || rows.row(row + 1) || !sameSettings)
        return replaceAll(rows);
    QFile file(registerPath());
    const Entry entry{Step::Append, qint64(m_records) * RecordSize,
                      encodeReceiptRecord(ReceiptRecord{*cells, rows.settings()}),
                      QByteArray(RecordSize, '\0')};
    if (!writeRecordJournaled(entry, file))
        return false;
    stored(row, rows.settings());
    return true;
}

bool RegisterFileStore::rewriteReceipt(const RegisterRows& rows, int row) {
    const RecordCells* cells = rows.row(row);
    if (!holdsStoredTable() || rows.row(m_records + 1) || !cells || row > m_records ||
        settingsRecord(rows.settings()) != m_settingsRecord)
        return replaceAll(rows);
    QFile file(registerPath());
    Entry entry{Step::Rewrite,
                qint64(row - 1) * RecordSize,
                encodeReceiptRecord(ReceiptRecord{*cells, rows.settings()}),
                {}};
    return writeRecordJournaled(entry, file);
}

bool RegisterFileStore::deleteReceipt(const RegisterRows& rows, int) {
    // Every record after the deleted one moves: the whole file is written again.
    return replaceAll(rows);
}

bool RegisterFileStore::replaceAll(const RegisterRows& rows) {
    int row = 1;
    const auto nextRow = [&]() -> const RecordCells* {
        const RecordCells* cells = rows.row(row);
        if (cells)
            ++row;
        return cells;
    };
    const WriteResult result = writeFileAtomically(registerPath(), [&](QIODevice& device) {
        return writeRegisterRows(device, rows.settings(), nextRow);
    });
    if (!result) {
        m_holdsTable = false;
        return false;
    }
    stored(row - 1, rows.settings());
    return true;
}

// The journal entry first, on the disk; then the record; then the entry wiped. The
// register is checked to be the size last stored, so a file changed behind the program's back
// is replaced whole by the next save instead of being patched.
bool RegisterFileStore::writeRecordJournaled(const Entry& given, QFile& file) {
    // A backup's snapshot must never read the register with a record half written in place.
    const RegisterFilesLock lock(&registerFilesMutex());
    Entry entry = given;
    m_holdsTable = false; // until the record is on the disk
    if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered) ||
        file.size() != qint64(m_records) * RecordSize)
        return false;
    if (entry.step == Step::Rewrite && !readRecordAt(file, entry.offset, entry.before))
        return false;
    QFile journal(journalPath());
    const bool newJournal = !journal.exists();
    if (!journal.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        return false;
    // A journal just made is on the disk only once its folder's names are: without that, a
    // power cut could take the entry away with the name while the record is half written.
    if (!writeSyncedAt(journal, 0, encodeEntry(entry)) ||
        (newJournal && !syncFolderToDisk(QFileInfo(journal).absolutePath()).isEmpty())) {
        wipeEntry(journal);
        return false;
    }
    if (!writeSyncedAt(file, entry.offset, entry.record)) {
        undo(entry, file, journal);
        return false;
    }
    wipeEntry(journal);
    m_holdsTable = true;
    return true;
}

void RegisterFileStore::undo(const Entry& entry, QFile& file, QFile& journal) {
    const bool putBack = entry.step == Step::Append
                             ? file.resize(entry.offset) && synced(file)
                             : writeSyncedAt(file, entry.offset, entry.before);
    if (putBack)
        wipeEntry(journal);
}
