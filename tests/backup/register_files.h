#pragma once
// The register's five files as a shop has them, written into the working directory, and the
// files of any folder read back for comparing byte for byte.
#include "backup/copy_folder.h"
#include "register/register_file.h"
#include "tests/proof/sample_receipts.h"

#include <QDir>
#include <QFile>
#include <QMap>

namespace fixture {

inline QByteArray registerBytes(int receipts, int generation = 0) {
    QByteArray bytes;
    const RegisterSettings settings{QStringLiteral("Сервис «Связь»"),
                                    QStringLiteral("Петров И.И."),
                                    QStringLiteral("+7 912 000-00-00"),
                                    QStringLiteral("Квитанция"),
                                    QStringLiteral("руб."),
                                    receipts + 1 + generation};
    for (int row = 1; row <= receipts; ++row)
        bytes += encodeReceiptRecord(ReceiptRecord{sample::receipt(row), settings});
    return bytes;
}

// Five files; `generation` makes every one of them differ from another generation's.
inline QMap<QString, QByteArray> registerFiles(int receipts, int generation = 0) {
    const QByteArray tag = QByteArray::number(generation);
    return {{QStringLiteral("base.dat"), registerBytes(receipts, generation)},
            {QStringLiteral("font.dat"), QByteArray(144, char(generation))},
            {QStringLiteral("color.dat"), QByteArray(20, char(generation + 1))},
            {QStringLiteral("kvit.dat"), "\xd1\xef\xe0\xf1\xe8\xe1\xee " + tag + "\r\n"},
            {QStringLiteral("garant.dat"), "\xc3\xe0\xf0\xe0\xed\xf2\xe8\xff " + tag + "\r\n"}};
}

inline void writeFiles(const QString& folder, const QMap<QString, QByteArray>& files) {
    QDir().mkpath(folder);
    for (auto file = files.begin(); file != files.end(); ++file) {
        QFile out(QDir(folder).filePath(file.key()));
        if (!out.open(QIODevice::WriteOnly) || out.write(*file) != file->size())
            qFatal("cannot write the fixture");
    }
}

// Those of the five files that `folder` holds.
inline QMap<QString, QByteArray> readFiles(const QString& folder) {
    QMap<QString, QByteArray> files;
    for (const QString& name : backup::registerFileNames()) {
        QFile in(QDir(folder).filePath(name));
        if (in.open(QIODevice::ReadOnly))
            files.insert(name, in.readAll());
    }
    return files;
}

inline QStringList folderNames(const QString& folder) {
    return QDir(folder).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace fixture
