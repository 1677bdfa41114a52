#pragma once
// Putting a backup copy back in place of the register's files.
#include "backup/copy_folder.h"

namespace backup {

struct RestoreResult {
    bool ok = false;
    QString keptCopy; // the copy of the files as they were before the restore
    QString error;
};

// A copy that does not read back whole and as listed (a damaged one) is never restored.
// Keeps the current files as one more copy in `copiesFolder` (marked as made before a
// restore), then replaces each of the five files with the copy's, each atomically; a file the
// copy does not hold is removed. Nothing is changed when the copy does not read back as it
// was listed or the current files cannot be kept. Should a replacement fail half way, the
// files already replaced are put back from the kept copy. No save can run between the first
// and the last file, and a restore cut short by a kill is finished at the next start
// (finishInterruptedRestore).
RestoreResult restoreCopy(const CopyInfo& copy, const QString& copiesFolder, const QDateTime& now);

// A restore cut short by a kill or a power cut, finished before the register is read: the
// message for the master, or an empty text when no restore was under way. When the copy can
// no longer be read, the files stay as they are and the message says where the files as they
// were before the restore are kept.
QString finishInterruptedRestore(const QString& copiesFolder);

} // namespace backup
