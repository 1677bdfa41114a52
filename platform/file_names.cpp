#include "platform/file_names.h"

#include <QDir>

QString resolveFileName(const QString& name) {
    const QDir dir = QDir::current();
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return dir.filePath(name);
}
