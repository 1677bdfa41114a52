#pragma once
// Backup copies of the register: one folder per copy, named for the minute it was made
// ("2026-12-22 09-30", then " (2)", " (3)" for more copies in the same minute, and
// " до восстановления" for the copy kept just before a restore), inside a folder of copies.
//
// A copy is written into a folder whose name no copy can have (".неполная …") and renamed to
// its own name only once every file and the list of contents are on the disk: a copy cut
// short by a full disk, a kill or a power cut never looks finished, and the unfinished
// folder is removed when the next copy starts. Nothing that exists is changed before the new copy
// is complete, so a failure leaves the register and the older copies as they were.
//
// A copy holds those of the register's five files that existed, byte for byte, and
// "manifest.txt": one line per file, its SHA-256, its size and its name.
#include "backup/retention.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

namespace backup {

// The folder of copies inside the register folder (the working directory): its name, and
// its absolute path.
QString copiesFolderName();
QString copiesFolderPath();
// The register's five files, as the copies and the restore know them.
const QStringList& registerFileNames();

// The bytes of those of the five files that exist in the working directory, read as one state:
// no save replaces any of them meanwhile.
struct Snapshot {
    QList<QPair<QString, QByteArray>> files; // in the order of registerFileNames()
    bool complete = true;                    // false when an existing file could not be read
    QString error;
    bool operator==(const Snapshot& other) const { return files == other.files; }
};
Snapshot takeSnapshot();

struct CopyName {
    QDateTime made; // to the minute
    int serial = 1; // 2, 3, ... for further copies made in the same minute
    bool beforeRestore = false;
};
QString folderNameOf(const CopyName& name);
std::optional<CopyName> parseFolderName(const QString& folderName);

// One finished copy as found in a folder of copies.
struct CopyInfo {
    QString path;
    CopyName name;
    int receipts = 0;     // the records of its base.dat
    bool damaged = false; // its register would not load whole, or a file differs from its list
    QString problem;      // what is wrong with a damaged copy
    bool contentsChecked = false; // the files were read and compared, not only their sizes
    QStringList files;            // the register files it holds
};

// How closely a copy is checked when listed: its files' sizes against its list of contents
// and the register's record size (no file is read; a copy cut short or missing a file is
// found), or its files read and compared with their SHA-256 too (a changed byte is found).
enum class Check { Sizes, Contents };

// The finished copies in `folder`, oldest first, each checked as asked.
QList<CopyInfo> listCopies(const QString& folder, Check check = Check::Contents);

struct CopyResult {
    bool ok = false;
    QString path;  // the finished copy
    QString error; // the system's description when !ok
};

// Writes `snapshot` as a new copy in `folder` (made if missing), named for `made`. One copy
// at a time in a folder: the program's copies all run on one worker.
CopyResult writeCopy(const QString& folder, const Snapshot& snapshot, const QDateTime& made,
                     bool beforeRestore = false);

// True when the newest finished copy in `folder` holds exactly the files of `snapshot`.
bool sameAsNewestCopy(const QString& folder, const Snapshot& snapshot);

// Removes what the retention rule does not keep, and unfinished copies left by a crash.
void pruneCopies(const QString& folder, const QDate& today);

// The files of a copy, checked against its list of contents; nullopt (and `error`) when
// they cannot be read or differ from it.
std::optional<Snapshot> readCopy(const CopyInfo& copy, QString* error = nullptr);

} // namespace backup
