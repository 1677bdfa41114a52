#include "backup/restore.h"

#include "platform/file_names.h"
#include "platform/safe_write.h"
#include "register/register_file_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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
    if (const RegisterFileStore store; !store.discardJournal())
        return QStringLiteral("не удалось удалить файл %1")
            .arg(QFileInfo(store.journalPath()).fileName());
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
// Names the copy being put in place while its files replace the register's: a restore cut
// short (a kill, a power cut) is finished at the next start instead of leaving some files of
// the copy beside some of the register as it was.
QString markerPath(const QString& copiesFolder) {
    return QDir(copiesFolder).filePath(QStringLiteral(".восстанавливается"));
}

QString titleOf(const QString& copyPath) {
    const std::optional<CopyName> name = parseFolderName(QFileInfo(copyPath).fileName());
    return name ? name->made.toString(QStringLiteral("dd.MM.yyyy HH:mm")) : copyPath;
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
    const QString marker = markerPath(copiesFolder);
    if (const WriteResult marked = writeFileAtomically(marker, copy.path.toUtf8()); !marked)
        return {false, kept.path, marked.error};
    if (const QString error = replaceFiles(*restored); !error.isEmpty()) {
        replaceFiles(current);
        QFile::remove(marker);
        return {false, kept.path, error};
    }
    QFile::remove(marker);
    return {true, kept.path, {}};
}

QString finishInterruptedRestore(const QString& copiesFolder) {
    QFile marker(markerPath(copiesFolder));
    if (!marker.open(QIODevice::ReadOnly))
        return {};
    const QString copyPath = QString::fromUtf8(marker.readAll());
    marker.close();
    CopyInfo copy;
    copy.path = copyPath;
    QString problem;
    const std::optional<Snapshot> restored = readCopy(copy, &problem);
    if (restored) {
        const RegisterFilesLock lock(&registerFilesMutex());
        problem = replaceFiles(*restored);
    }
    // Told once either way: what was not finished is in the copy the restore kept first.
    QFile::remove(marker.fileName());
    if (!problem.isEmpty())
        return QStringLiteral("Восстановление копии от %1 было прервано и не может быть "
                              "завершено: %2. Файлы базы, какими они были до восстановления, "
                              "сохранены в копии с пометкой «до восстановления».")
            .arg(titleOf(copyPath), problem);
    return QStringLiteral("Восстановление копии от %1 было прервано; оно завершено при этом "
                          "запуске.")
        .arg(titleOf(copyPath));
}

} // namespace backup
