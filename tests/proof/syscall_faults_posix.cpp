/*
 * Puts a plan's fault into file calls under one directory and remembers whether data reached the
 * disk in the right order. A call here decides from its path or descriptor whether it is watched,
 * lets failThisOperation number it and perhaps refuse it, and otherwise passes it to the real
 * function found by next(). Successful calls update the record: a write clears dataSynced, a file
 * sync sets it, and putInPlace looks at it when a file gets its name. arm() resets counters and
 * record together, while disarm() only stops the watching, so results can be read afterwards.
 */
#include "tests/proof/syscall_faults.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

syscall_faults::Plan plan;
bool armed = false;
int operations = 0;
long long bytesWritten = 0;
bool hit = false;
const char* failedOperation = "";
// True from the start, since nothing has been written yet. One flag serves the whole directory.
bool dataSynced = true;
// Once set it stays set until the next arm(), even if the data is synced later.
bool renamedUnsynced = false;
bool folderUnsynced = false;
// Works apart from the plan: reads of this name are refused whether or not a plan is armed.
QByteArray unreadable;

// RTLD_NEXT searches the objects loaded after this one. Calling the function by its plain name
// would come straight back to the replacement below and recurse without end.
template <typename F> F next(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

// The character after the prefix decides: with "/tmp/a" armed, "/tmp/a" and "/tmp/a/x" match but
// "/tmp/ab" does not. It is read only once the whole prefix has matched, so it lies within the
// string.
bool startsWithDirectory(const char* path) {
    const QByteArray& dir = plan.directory;
    return std::strncmp(path, dir.constData(), dir.size()) == 0 &&
           (path[dir.size()] == '/' || path[dir.size()] == '\0');
}

bool underDirectory(const char* path) {
    if (!armed || path == nullptr)
        return false;
    if (path[0] == '/')
        return startsWithDirectory(path);
    char cwd[PATH_MAX];
    return getcwd(cwd, sizeof cwd) && startsWithDirectory(cwd);
}

// write and the sync calls get only a descriptor, so its path is read back from /proc. readlink
// adds no terminator, hence the spare byte in target.
bool fdUnderDirectory(int fd) {
    if (!armed || fd < 0)
        return false;
    char link[64];
    char target[PATH_MAX + 1];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, target, PATH_MAX);
    if (n <= 0)
        return false;
    target[n] = '\0';
    return underDirectory(target);
}

// True when this counted operation is the one that must fail.
bool failThisOperation(const char* what) {
    // Counted under every kind of plan, so a run with `at` left at -1 fails nothing and still
    // tells how many operations there are to fail.
    const int number = operations++;
    if (plan.kind == syscall_faults::Kind::FailOperation && number == plan.at) {
        hit = true;
        failedOperation = what;
        errno = plan.error;
        return true;
    }
    return false;
}

// O_TMPFILE is made of several bits, one shared with O_DIRECTORY, so it must be compared whole: a
// directory opened for reading is not a write.
bool opensForWriting(int flags) {
    return (flags & O_ACCMODE) != O_RDONLY || (flags & (O_CREAT | O_TRUNC)) != 0 ||
           (flags & O_TMPFILE) == O_TMPFILE;
}

QByteArrayView lastComponent(const char* path) {
    const char* slash = std::strrchr(path, '/');
    return QByteArrayView(slash ? slash + 1 : path);
}

bool refuseOpen(const char* path, int flags) {
    if (!unreadable.isEmpty() && path && lastComponent(path) == unreadable &&
        !opensForWriting(flags)) {
        errno = EACCES;
        return true;
    }
    // failThisOperation comes last because it counts: opens elsewhere or for reading must not use
    // up a number.
    return underDirectory(path) && opensForWriting(flags) && failThisOperation("open");
}

// A file given its name while the bytes last written are not known to be on the disk.
int putInPlace(bool watched, int result) {
    if (watched && result == 0) {
        if (!dataSynced)
            renamedUnsynced = true;
        folderUnsynced = true;
    }
    return result;
}

bool isDirectory(int fd) {
    struct stat status {};
    return ::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode);
}

} // namespace

namespace syscall_faults {
bool available() {
    return true;
}
void arm(const Plan& p) {
    plan = p;
    operations = 0;
    bytesWritten = 0;
    hit = false;
    failedOperation = "";
    dataSynced = true;
    renamedUnsynced = false;
    folderUnsynced = false;
    armed = true;
}
void disarm() {
    armed = false;
}
int operationsSeen() {
    return operations;
}
bool faultHit() {
    return hit;
}
const char* failedOperationName() {
    return failedOperation;
}
bool unsyncedDataPutInPlace() {
    return renamedUnsynced;
}
bool renameNotSyncedInFolder() {
    return folderUnsynced;
}
void failReadsOf(const QByteArray& fileName) {
    unreadable = fileName;
}
} // namespace syscall_faults

extern "C" {

int open64(const char* path, int flags, ...) {
    mode_t mode = 0;
    if (flags & (O_CREAT | O_TMPFILE)) {
        va_list args;
        va_start(args, flags);
        mode = va_arg(args, mode_t);
        va_end(args);
    }
    if (refuseOpen(path, flags))
        return -1;
    static const auto real = next<int (*)(const char*, int, ...)>("open64");
    return real(path, flags, mode);
}

ssize_t write(int fd, const void* data, size_t size) {
    static const auto real = next<ssize_t (*)(int, const void*, size_t)>("write");
    if (!fdUnderDirectory(fd))
        return real(fd, data, size);
    if (failThisOperation("write"))
        return -1;
    size_t allowed = size;
    if (plan.kind != syscall_faults::Kind::FailOperation && plan.at >= 0) {
        // With `at` 100, 60 bytes written and 50 more asked for, room is 40. FailAfter refuses the
        // whole write; ShortWrite passes 40 and returns 40, and the caller's next write finds room
        // 0 and fails.
        const long long room = plan.at - bytesWritten;
        if (room < static_cast<long long>(size)) {
            hit = true;
            failedOperation = "write";
            if (plan.kind == syscall_faults::Kind::FailAfter || room <= 0) {
                errno = plan.error;
                return -1;
            }
            allowed = static_cast<size_t>(room);
        }
    }
    const ssize_t done = real(fd, data, allowed);
    if (done > 0) {
        bytesWritten += done;
        dataSynced = false;
    }
    return done;
}

int fdatasync(int fd) {
    const bool watched = fdUnderDirectory(fd);
    if (watched && failThisOperation("sync"))
        return -1;
    static const auto real = next<int (*)(int)>("fdatasync");
    const int result = real(fd);
    if (watched && result == 0)
        dataSynced = true;
    return result;
}

int fsync(int fd) {
    const bool watched = fdUnderDirectory(fd);
    const bool folder = watched && isDirectory(fd);
    if (watched && failThisOperation(folder ? "folder sync" : "sync"))
        return -1;
    static const auto real = next<int (*)(int)>("fsync");
    const int result = real(fd);
    // Syncing the directory secures the names in it, not the files' contents, so it leaves
    // dataSynced alone.
    if (folder && result == 0)
        folderUnsynced = false;
    else if (watched && result == 0)
        dataSynced = true;
    return result;
}

int rename(const char* from, const char* to) {
    if (underDirectory(to) && failThisOperation("rename"))
        return -1;
    static const auto real = next<int (*)(const char*, const char*)>("rename");
    return putInPlace(underDirectory(to), real(from, to));
}

int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags) {
    if (underDirectory(to) && failThisOperation("rename"))
        return -1;
    static const auto real =
        next<int (*)(int, const char*, int, const char*, unsigned)>("renameat2");
    return putInPlace(underDirectory(to), real(fromDir, from, toDir, to, flags));
}

// linkat can give an unnamed temporary file its first name, so it is watched like a rename.
int linkat(int fromDir, const char* from, int toDir, const char* to, int flags) {
    if (underDirectory(to) && failThisOperation("link"))
        return -1;
    static const auto real = next<int (*)(int, const char*, int, const char*, int)>("linkat");
    return putInPlace(underDirectory(to), real(fromDir, from, toDir, to, flags));
}

} // extern "C"
