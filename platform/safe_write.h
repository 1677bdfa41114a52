#pragma once
// Every file is replaced atomically: a temporary file in the same directory, every write's
// byte count checked, the size on disk compared with the bytes handed over, the file synced
// to disk, and only then put in the old file's place (durable_files.h); the temporary file
// is removed on any shortfall. A failed save leaves the previous file byte-identical, except
// when only the last step, the sync of the folder after the replacement, fails: then the
// file holds the whole new content, and the save is still reported as failed, since a power
// cut could yet undo it.
//
// Debian's Qt 6.4 has been seen to let QSaveFile::commit() succeed after a short write on
// a full disk, putting a truncated file in place, and it neither retries a replacement that
// another process blocks on Windows nor syncs the folder: so the steps are taken here.
#include <QByteArray>
#include <QMutexLocker>
#include <QRecursiveMutex>
#include <QString>
#include <functional>

class QFileDevice;
class QIODevice;

struct WriteResult {
    bool ok = true;
    QString error; // the system's description of the failure when !ok
    explicit operator bool() const { return ok; }
};

// Writes everything the writer puts into the device, or nothing at all. The writer returns
// false on any shortfall (writeAll below does the byte counting for it).
using DeviceWriter = std::function<bool(QIODevice& device)>;
WriteResult writeFileAtomically(const QString& path, const DeviceWriter& writer);
WriteResult writeFileAtomically(const QString& path, const QByteArray& bytes);

// Held by every replacement of a file (writeFileAtomically takes it for its whole run) and by
// whoever must read several of the register's files as one state, such as the backup taking
// its snapshot: such a reader never sees a file while a save is replacing it. A save that
// writes a file in place rather than through writeFileAtomically must hold it too. Recursive,
// so that an operation holding it may still save through writeFileAtomically.
QRecursiveMutex& registerFilesMutex();
using RegisterFilesLock = QMutexLocker<QRecursiveMutex>;

// One write whose byte count is checked: false unless every byte was taken.
bool writeAll(QIODevice& device, QByteArrayView bytes);

// Puts what was written to the open file onto the disk: the empty text when it is there, else
// the system's description of the failure. A file system that cannot sync (EINVAL, EROFS)
// counts as synced. The same as syncFileToDisk (durable_files.h), under the name the saves
// used first.
QString syncFailure(const QFileDevice& file);

// For the file writes that have no failure handling of their own: a failed write becomes a
// ProgramError carrying the system's description, for the program-wide error display.
void requireWritten(const WriteResult& result);
