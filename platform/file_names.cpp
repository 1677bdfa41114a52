#include "platform/file_names.h"

#include <QDir>
#include <QFileInfo>

QString resolveFileName(const QString& name) {
    const QDir dir = QDir::current();
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return dir.filePath(name);
}

QString freeBackupName(const QString& name) {
    const QString base = name + QStringLiteral(".bak");
    QString backup = base;
    for (int n = 1; QFileInfo::exists(resolveFileName(backup)); ++n)
        backup = base + QString::number(n);
    return resolveFileName(backup);
}
