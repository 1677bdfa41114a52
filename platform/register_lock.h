#pragma once
// One copy of the program per register: two copies on the same working directory would each
// save their own table over the other's. The lock is held by the operating system for as long
// as the process lives, so a copy that crashed leaves nothing that blocks the next start.
#include <QString>
#include <QtGlobal>
#include <memory>

class RegisterLock {
public:
    // The lock on the register in `directory`, or nullptr when another running copy holds it.
    // Taking the lock may create the lock file; failing to take it touches no file.
    static std::unique_ptr<RegisterLock> acquire(const QString& directory);
    ~RegisterLock();
    RegisterLock(const RegisterLock&) = delete;
    RegisterLock& operator=(const RegisterLock&) = delete;

    // The lock file's name inside the register directory.
    static QString fileName();

private:
    // The system's handle of the open lock file (a descriptor, or a Windows HANDLE); the
    // lock lasts as long as it stays open. None when the folder allowed no lock file.
    using Handle = qintptr;
    static constexpr Handle NoHandle = -1;
    explicit RegisterLock(Handle handle) : m_handle(handle) {}
    Handle m_handle;
};

// The message a second copy shows before it ends.
QString registerLockedMessage();
