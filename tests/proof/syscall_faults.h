#pragma once
// Faults injected under the program's own saving code, at the C library calls Qt makes:
// this object file defines open64, write, fdatasync, fsync, rename, renameat2 and linkat,
// which the dynamic linker then prefers to the C library's for every call from Qt. Only
// files under the armed directory are touched, so the test's own output is never hit.
#include <QByteArray>

namespace syscall_faults {

// Whether faults can be injected here: the C library's calls are taken over on Linux; a
// Windows program calls Windows, past any such stand-in, so there nothing is injected.
bool available();
constexpr const char* Unavailable =
    "the fault injector takes the place of the C library's file calls, which a Windows "
    "program does not make";

enum class Kind {
    FailOperation, // the operation numbered `at` (from 0) fails with `error`
    FailAfter,     // writes fail with `error` once `at` bytes have been written
    ShortWrite,    // the write that crosses `at` bytes is cut short; later writes fail
};

struct Plan {
    QByteArray directory; // absolute path, no trailing slash
    Kind kind = Kind::FailOperation;
    long long at = -1;
    int error = 0;
};

// Counted operations: opening a file for writing, each write, each flush to disk (of a file,
// or of the armed directory itself), each rename or link. Reads are counted separately and fail only with failReadsOf.
void arm(const Plan& plan);
void disarm();
int operationsSeen();
bool faultHit();
// What the fault hit: "open", "write", "sync", "link", "rename", or "folder sync" (an fsync of
// the armed directory itself).
const char* failedOperationName();
// Whether a file was renamed or linked into place while the bytes last written to the
// directory had not been synced to disk successfully.
bool unsyncedDataPutInPlace();
// Whether the last file renamed or linked into place is still waiting for the directory
// itself to be synced, so that a power cut could bring the old name back.
bool renameNotSyncedInFolder();

// While set, opening a file of this name (in any directory) for reading fails with EACCES,
// as it does for a user without read permission: the tests run as root, who reads anything.
// An empty name ends it.
void failReadsOf(const QByteArray& fileName);

} // namespace syscall_faults
