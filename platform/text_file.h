#pragma once
// The program's text files, the footer texts "kvit.dat" and "garant.dat": lines in
// Windows-1251, each ending in CR LF. File names are looked up in the working directory
// without regard to letter case.
#include "platform/safe_write.h"

#include <QStringList>

class QIODevice;

// The lines of a text file, in order. A line ends at CR LF (a lone LF or CR is taken as a
// line end too); a last line without an ending is still a line. Reading stops silently at a
// missing file or a read error: what was read before stays in the result, and `complete`
// (when given) says whether the whole file was read.
QStringList readTextLines(QIODevice& device, bool* complete = nullptr);
QStringList readTextLines(const QString& fileName, bool* complete = nullptr);

// The footer texts are a few lines each. A file larger than this is no such text (and a memo
// holding it would take minutes to lay out, gigabytes to hold): it is not read, and it is
// never replaced before it was kept aside.
constexpr qint64 MaxTextFileSize = 64 * 1024;

// The lines of the named file as readTextLines gives them, or nullopt when the file is
// larger than MaxTextFileSize, which is then not read at all.
std::optional<QStringList> readTextLinesWithinLimit(const QString& fileName);

// The bytes of a text file: each line in Windows-1251 ('?' for what it cannot hold) + CR LF.
QByteArray textFileBytes(const QStringList& lines);

// Writes each line + CR LF; false on any shortfall.
bool writeTextLines(QIODevice& device, const QStringList& lines);
// Replaces the file atomically (an existing file of another letter case is the one replaced).
// An existing file larger than MaxTextFileSize, which was never read, is first moved aside
// under freeBackupName; when it cannot be, nothing is written and the result says why.
WriteResult writeTextLines(const QString& fileName, const QStringList& lines);
