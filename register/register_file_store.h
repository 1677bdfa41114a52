#pragma once
// The register kept in "base.dat", with the journal "base.dat.journal" beside it.
//
// At rest the file is what a whole save of the table writes, byte for byte, with one
// exception: the next receipt number of the records before the last may be an earlier one
// (every record carries it, and a load takes the last record's). So a change costs what it
// changed:
// - a new receipt whose settings equal those in the file is appended as one record;
// - a changed receipt is rewritten in place, through the journal;
// - a delete, a change of the settings, and any change while the file is not known to hold
//   the table (after a failed save, or a register some other program wrote) replace the
//   whole file atomically.
// Each record-level change writes the journal entry and syncs it, writes the register and
// syncs it, then wipes the entry (the journal keeps its size, so the next entry is written
// over it with no room to find on the disk). An append cut short by a crash is cut back at the next
// start, and an interrupted rewrite is completed from the journal.
#include "register/register_store.h"

#include <QString>

class QFile;

namespace registerjournal {
struct Entry;
}

class RegisterFileStore : public RegisterStore {
public:
    // The register's name in the working directory (matched without regard to letter case);
    // the journal's name is the register's with ".journal" added.
    explicit RegisterFileStore(const QString& registerName = QStringLiteral("base.dat"));

    void recover() override;
    void loaded(const RegisterRows& rows, bool asStored) override;
    bool appendReceipt(const RegisterRows& rows, int row) override;
    bool rewriteReceipt(const RegisterRows& rows, int row) override;
    bool deleteReceipt(const RegisterRows& rows, int row) override;
    bool replaceAll(const RegisterRows& rows) override;

    QString journalPath() const;
    // Removes the journal when the register is about to be replaced by other files (a backup
    // put back): an entry left in it describes the register being replaced, and taken by the
    // next start over the new one it could patch one of its records. False when it stays.
    bool discardJournal() const;

private:
    QString registerPath() const;
    // Whether the file holds exactly the table's rows as they were last stored. A file of
    // another size was changed behind the program's back: it is replaced whole, not patched.
    bool holdsStoredTable() const;
    bool writeRecordJournaled(const registerjournal::Entry& entry, QFile& file);
    // After a failed record write: the register as it was, then the entry wiped. Should
    // the register not be put back, the entry stays for the next start to complete.
    void undo(const registerjournal::Entry& entry, QFile& file, QFile& journal);
    void stored(int records, const RegisterSettings& settings);

    QString m_registerName;
    bool m_holdsTable = false;   // the file holds the table as last stored; else the next change
                                 // replaces it whole
    int m_records = 0;           // records in the file
    QByteArray m_settingsRecord; // a record carrying the file's settings, for comparison
};
