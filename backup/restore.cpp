#include "backup/restore.h"

#include "platform/file_names.h"
#include "platform/safe_write.h"

#include <QFile>

namespace backup {
namespace {
const QByteArray* bytesOf(const Snapshot& snapshot, const QString& name) {
    for (const auto& [fileName, bytes] : snapshot.files)
        if (fileName == name)
            return &bytes;
    return nullptr;
}

// Makes the register's files those of `wanted`; the first failure's description, or empty.
QString replaceFiles(const Snapshot& wanted) {
    for (const QString& name : registerFileNames()) {
        const QString path = resolveFileName(name);
        if (const QByteArray* bytes = bytesOf(wanted, name)) {
            if (const WriteResult written = writeFileAtomically(path, *bytes); !written)
                return written.error;
        } else if (QFile::exists(path) && !QFile::remove(path)) {
            return QStringLiteral("не удалось удалить файл %1").arg(name);
        }
    }
    return {};
}
} // namespace

RestoreResult restoreCopy(const CopyInfo& copy, const QString& copiesFolder, const QDateTime& now) {
    QString problem;
    const std::optional<Snapshot> restored = readCopy(copy, &problem);
    if (!restored)
        return {false, {}, problem};
    const RegisterFilesLock lock(&registerFilesMutex());
    const Snapshot current = takeSnapshot();
    if (!current.complete)
        return {false, {}, current.error};
    const CopyResult kept = writeCopy(copiesFolder, current, now, true);
    if (!kept.ok)
        return {false, {}, kept.error};
    if (const QString error = replaceFiles(*restored); !error.isEmpty()) {
        replaceFiles(current);
        return {false, kept.path, error};
    }
    return {true, kept.path, {}};
}

} // namespace backup
