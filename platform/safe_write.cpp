#include "platform/safe_write.h"

#include "platform/durable_files.h"
#include "platform/program_error.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace {
QString describe(const QFile& file, const char* fallback) {
    const QString error = file.errorString();
    return error.isEmpty() || error == QLatin1String("Unknown error") ? QString::fromUtf8(fallback)
                                                                      : error;
}

// A new file beside `path`, under a name no other file has, opened for writing. Its name
// starts with the final file's, so a temporary file left by a crash shows what it was.
bool openTemporaryBeside(const QString& path, QFile& file) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        file.setFileName(path + QLatin1Char('.') +
                         QString::number(QRandomGenerator::global()->generate() % 0xFFFFFF + 1,
                                         36));
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return true;
        if (file.exists())
            continue; // taken by another save's temporary file
        return false;
    }
    return false;
}

// The replaced file keeps who may read and write it, as an edit in place would.
void keepPermissions(const QString& path, QFile& file) {
    const QFileInfo existing(path);
    if (existing.exists())
        file.setPermissions(existing.permissions());
}

// Writes the whole content into `file` and gets it onto the disk, or says what went wrong.
// The size on disk is compared with what was handed over, so that a write the system cut
// short (a full disk) is caught before the file can replace anything.
QString writeAndSync(QFile& file, const DeviceWriter& writer) {
    const bool written = writer(file);
    const qint64 expected = file.pos();
    if (!written || !file.flush() || file.size() != expected)
        return describe(file, "Файл записан не полностью");
    if (QString failure = syncFileToDisk(file); !failure.isEmpty())
        return failure;
    file.close();
    if (file.error() != QFileDevice::NoError)
        return describe(file, "Файл записан не полностью");
    return {};
}
} // namespace

QString syncFailure(const QFileDevice& file) {
    return syncFileToDisk(file);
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
    QFile file;
    if (!openTemporaryBeside(path, file))
        return {false, describe(file, "Не удалось создать файл")};
    keepPermissions(path, file);
    QString failure = writeAndSync(file, writer);
    if (failure.isEmpty())
        failure = replaceFileDurably(file.fileName(), path);
    // After a failed replacement the temporary file is still there under its own name; after
    // a failed folder sync it is already the new file, and the name no longer exists.
    if (!failure.isEmpty()) {
        file.close();
        QFile::remove(file.fileName());
        return {false, failure};
    }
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
