#include "platform/register_lock.h"

#include <QDir>

#include <windows.h>

namespace {
HANDLE openLockFile(const std::wstring& path, DWORD access) {
    // Others may open the file too: the lock is the byte range below, not the sharing mode,
    // so a second copy gets as far as asking for the lock and is refused there.
    return ::CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
}
} // namespace

// A LockFileEx() lock is let go by Windows when its process ends, however it ends, as flock()
// is on Linux: a crashed copy leaves at most an unlocked file behind.
std::unique_ptr<RegisterLock> RegisterLock::acquire(const QString& directory) {
    const std::wstring path =
        QDir::toNativeSeparators(QDir(directory).filePath(fileName())).toStdWString();
    HANDLE handle = openLockFile(path, GENERIC_READ | GENERIC_WRITE);
    if (handle == INVALID_HANDLE_VALUE) // a lock file we may not write still locks
        handle = openLockFile(path, GENERIC_READ);
    if (handle == INVALID_HANDLE_VALUE) {
        // A register folder we may not create files in: saving will report its own failures,
        // and a lock nobody can take cannot keep two copies apart either way.
        return std::unique_ptr<RegisterLock>(new RegisterLock(NoHandle));
    }
    OVERLAPPED whole{}; // the range starts at offset 0
    if (!::LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                      &whole)) {
        ::CloseHandle(handle);
        return nullptr;
    }
    return std::unique_ptr<RegisterLock>(
        new RegisterLock(reinterpret_cast<Handle>(handle)));
}

RegisterLock::~RegisterLock() {
    if (m_handle != NoHandle)
        ::CloseHandle(reinterpret_cast<HANDLE>(m_handle)); // closing lets go of the lock
}
