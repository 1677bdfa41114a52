/*
 * Keeps the folder and the date of the last report as two lines of text, where a missing file or
 * line reads back as an empty value instead of an error.
 */
#include "backup/second_place.h"

#include "platform/file_names.h"

#include <QFile>

QString secondPlaceFileName() {
    return QStringLiteral("backup-place.txt");
}

SecondPlace readSecondPlace() {
    QFile file(resolveFileName(secondPlaceFileName()));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QList<QByteArray> lines = file.read(64 * 1024).split('\n');
    SecondPlace place;
    // Trimming drops the "\r" that splitting at "\n" leaves.
    place.folder = QString::fromUtf8(lines.value(0).trimmed());
    place.lastReported =
        QDate::fromString(QString::fromLatin1(lines.value(1).trimmed()), Qt::ISODate);
    return place;
}

WriteResult writeSecondPlace(const SecondPlace& place) {
    // A null date becomes an empty second line.
    const QByteArray text = place.folder.toUtf8() + "\r\n" +
                            place.lastReported.toString(Qt::ISODate).toLatin1() + "\r\n";
    return writeFileAtomically(resolveFileName(secondPlaceFileName()), text);
}
