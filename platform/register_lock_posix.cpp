#include "platform/register_lock.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

// An flock() is let go by the kernel when its process ends, however it ends: a crashed copy
// leaves at most an unlocked file behind, and the pid of a dead copy can never be mistaken
// for a live one.
std::unique_ptr<RegisterLock> RegisterLock::acquire(const QString& directory) {
    const QByteArray path = QFile::encodeName(QDir(directory).filePath(fileName()));
    int handle = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (handle < 0) // a lock file we may not write still locks
        handle = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (handle < 0) {
        // A register folder we may not create files in: saving will report its own failures,
        // and a lock nobody can take cannot keep two copies apart either way.
        return std::unique_ptr<RegisterLock>(new RegisterLock(NoHandle));
    }
    if (::flock(handle, LOCK_EX | LOCK_NB) != 0) {
        ::close(handle);
        return nullptr;
    }
    return std::unique_ptr<RegisterLock>(new RegisterLock(handle));
}

RegisterLock::~RegisterLock() {
    if (m_handle != NoHandle)
        ::close(int(m_handle)); // closing lets go of the lock
}
