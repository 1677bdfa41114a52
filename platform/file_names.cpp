/*
 * Turns texts and plain names into paths, matching them against directory listings so that letter
 * case is ignored on a case-sensitive file system too. resolveFileName looks in the process's
 * current directory and freeBackupName builds on it, while freeFilePath searches the folder it is
 * given. freeFilePath does no cleaning, so a stem made from free text has to go through
 * safeFileName first. Nothing is created or reserved: a name is free only as of the moment it was
 * looked up.
 */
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

namespace {
bool isReservedCharacter(QChar c) {
    return c.unicode() < 0x20 || c == QLatin1Char('/') || c == QLatin1Char('\\') ||
           c == QLatin1Char(':') || c == QLatin1Char('*') || c == QLatin1Char('?') ||
           c == QLatin1Char('"') || c == QLatin1Char('<') || c == QLatin1Char('>') ||
           c == QLatin1Char('|') || c.unicode() == 0x7f;
}

// Windows opens a device for these names whatever extension follows them.
bool isDeviceName(const QString& name) {
    // Only the part before the first dot counts, so "con.tar.gz" gives "CON".
    const QString base = name.section(QLatin1Char('.'), 0, 0).trimmed().toUpper();
    static const QStringList devices = {QStringLiteral("CON"),    QStringLiteral("PRN"),
                                        QStringLiteral("AUX"),    QStringLiteral("NUL"),
                                        QStringLiteral("CONIN$"), QStringLiteral("CONOUT$")};
    if (devices.contains(base))
        return true;
    return base.size() == 4 &&
           (base.startsWith(QLatin1String("COM")) || base.startsWith(QLatin1String("LPT"))) &&
           base[3] >= QLatin1Char('0') && base[3] <= QLatin1Char('9');
}

bool nameTaken(const QDir& dir, const QString& name) {
    // Folders count as taken here, unlike in resolveFileName, which lists files only.
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
    for (const QString& entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}
} // namespace

QString safeFileName(const QString& text) {
    // Long enough for any cell of the register, short enough for any file system.
    constexpr int MaxLength = 100;
    QString name = text.left(MaxLength);
    for (QChar& c : name)
        if (isReservedCharacter(c))
            c = QLatin1Char('_');
    // Comes after the cut to length, because the cut can itself leave a blank or dot last.
    while (!name.isEmpty() && (name.back() == QLatin1Char(' ') || name.back() == QLatin1Char('.')))
        name.chop(1);
    if (name.isEmpty())
        return QStringLiteral("_");
    if (isDeviceName(name))
        name.prepend(QLatin1Char('_'));
    return name;
}

QString freeFilePath(const QString& folder, const QString& stem, const QString& suffix) {
    const QDir dir(folder);
    QString name = stem + suffix;
    for (int n = 2; nameTaken(dir, name); ++n)
        name = QStringLiteral("%1 (%2)%3").arg(stem).arg(n).arg(suffix);
    return dir.filePath(name);
}

QString freeBackupName(const QString& name) {
    const QString base = name + QStringLiteral(".bak");
    QString backup = base;
    // resolveFileName turns the candidate into the spelling on disk, so "A.BAK" also blocks
    // "a.bak".
    for (int n = 1; QFileInfo::exists(resolveFileName(backup)); ++n)
        backup = base + QString::number(n);
    return resolveFileName(backup);
}
