#pragma once
// What it takes for a file's new content to survive a power cut once a save says it is done.
// Each function returns an empty text on success, or the system's description of the failure;
// one implementation per system (durable_files_posix.cpp, durable_files_windows.cpp).
#include <QString>

class QFileDevice;

// Waits until the bytes written to the open file are on the disk, not only in the system's
// cache. A file system that cannot sync at all (a pipe, some network shares) counts as done.
QString syncFileToDisk(const QFileDevice& file);

// Puts `source` in the place of `target` (both in one folder) in one step, so that the
// folder holds either the old or the new file under `target`, and waits until the change of
// name itself is on the disk. When it fails, `target` is as it was and `source` still exists.
//
// On Windows another process (an antivirus scanner, a backup tool) may hold `target` open
// for a moment; the replacement is tried again for a short while before it fails.
QString replaceFileDurably(const QString& source, const QString& target);

// Waits until the names in `folder` (files created, renamed or removed in it) are on the
// disk. Windows keeps a folder's names with the files' own metadata, so there it has
// nothing to do.
QString syncFolderToDisk(const QString& folder);
