#include "platform/durable_files.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {
QString systemError(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// EINVAL: the file system has no sync (a pipe, a special file); EROFS: nothing was written.
bool syncNotSupported(int error) {
    return error == EINVAL || error == EROFS || error == ENOTSUP;
}
} // namespace

QString syncFileToDisk(const QFileDevice& file) {
    if (::fdatasync(file.handle()) == 0 || syncNotSupported(errno))
        return {};
    return systemError(errno);
}

QString syncFolderToDisk(const QString& folder) {
    const QByteArray path = QFile::encodeName(folder);
    const int handle = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0)
        return systemError(errno);
    const int result = ::fsync(handle);
    const int error = errno;
    ::close(handle);
    if (result == 0 || syncNotSupported(error))
        return {};
    return systemError(error);
}

QString replaceFileDurably(const QString& source, const QString& target) {
    if (::rename(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) !=
        0)
        return systemError(errno);
    // The rename lives in the folder; until the folder is synced a power cut may bring the
    // old name back, or none at all, after the save was reported done.
    return syncFolderToDisk(QFileInfo(target).absolutePath());
}
