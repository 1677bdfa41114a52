#include "platform/safe_write.h"

#include "platform/program_error.h"

#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// What is in the temporary file on disk, so that a write the system cut short (a full disk)
// is caught before the file can replace anything.
qint64 sizeOnDisk(const QSaveFile& file) {
    struct stat status {};
    if (::fstat(file.handle(), &status) != 0)
        return -1;
    return status.st_size;
}

QString describe(const QSaveFile& file, const char* fallback) {
    const QString error = file.errorString();
    return error.isEmpty() || error == QLatin1String("Unknown error") ? QString::fromUtf8(fallback)
                                                                      : error;
}
} // namespace

// QSaveFile::commit() syncs the file to disk but ignores a failure (it takes it for "not
// supported") and replaces the old file all the same. A failed sync means the new bytes may
// never reach the disk, so the old file must stay: the saves sync here, where the failure is
// seen.
QString syncFailure(const QFileDevice& file) {
    if (::fdatasync(file.handle()) == 0 || errno == EINVAL || errno == EROFS)
        return {};
    return QString::fromLocal8Bit(std::strerror(errno));
}

bool writeAll(QIODevice& device, QByteArrayView bytes) {
    return device.write(bytes.data(), bytes.size()) == bytes.size();
}

QRecursiveMutex& registerFilesMutex() {
    static QRecursiveMutex mutex;
    return mutex;
}

WriteResult writeFileAtomically(const QString& path, const DeviceWriter& writer) {
    const RegisterFilesLock lock(&registerFilesMutex());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {false, describe(file, "Не удалось создать файл")};
    const bool written = writer(file);
    const qint64 expected = file.pos();
    if (!written || !file.flush() || sizeOnDisk(file) != expected) {
        const QString error = describe(file, "Файл записан не полностью");
        file.cancelWriting();
        return {false, error};
    }
    if (const QString failure = syncFailure(file); !failure.isEmpty()) {
        file.cancelWriting();
        return {false, failure};
    }
    if (!file.commit())
        return {false, describe(file, "Не удалось заменить файл")};
    return {};
}

WriteResult writeFileAtomically(const QString& path, const QByteArray& bytes) {
    return writeFileAtomically(path,
                               [&bytes](QIODevice& device) { return writeAll(device, bytes); });
}

void requireWritten(const WriteResult& result) {
    if (!result.ok)
        throw ProgramError(result.error);
}
