/*
 * Keeps the register's copies as folders named by their minute and makes each one appear whole.
 * writeCopy fills a folder under UnfinishedPrefix, adds a list of hashes and sizes, syncs it and
 * only then renames it; parseFolderName refuses the prefixed name, so a half-made or half-removed
 * copy is not taken for a copy. Listing, reading and comparing copies all go through inspect, and
 * copyFolders gives the oldest-first order that the comparison and the pruning rely on. Writing
 * and pruning both clear unfinished folders, so they must not run at the same time in one folder.
 */
#include "backup/copy_folder.h"

#include "platform/file_names.h"
#include "platform/safe_write.h"
#include "register/register_file.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <algorithm>

#include <cerrno>
#include <cstring>
#ifndef Q_OS_WIN
#include <fcntl.h>
#include <unistd.h>
#endif

namespace backup {
namespace {
const QString ManifestName = QStringLiteral("manifest.txt");
const QString UnfinishedPrefix = QStringLiteral(".неполная ");
const QString BeforeRestoreSuffix = QStringLiteral(" до восстановления");
// Has no colon, which Windows does not allow in file names. Its 16 characters are also the length
// of the text it produces, and parseFolderName cuts the name there.
const QString MinuteFormat = QStringLiteral("yyyy-MM-dd HH-mm");

// QChar::isDigit would also accept the digits of other scripts.
bool isAsciiDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// True for an empty text, so the caller has to test for that itself.
bool allAsciiDigits(QStringView text) {
    return std::all_of(text.begin(), text.end(), isAsciiDigit);
}

// The minute of a copy's name, in MinuteFormat: "2026-12-22 09-30".
std::optional<QDateTime> parseMinute(QStringView text) {
    static constexpr QStringView Shape = u"dddd-dd-dd dd-dd"; // d: a digit
    if (text.size() != Shape.size())
        return std::nullopt;
    // Once the shape fits, each part is made of ASCII digits and toInt cannot fail.
    for (qsizetype i = 0; i < text.size(); ++i)
        if (Shape[i] == u'd' ? !isAsciiDigit(text[i]) : text[i] != Shape[i])
            return std::nullopt;
    const auto number = [text](qsizetype from, qsizetype length) {
        return text.mid(from, length).toInt();
    };
    // "2026-12-22 09-30" gives 2026, 12 and 22, then 9 and 30. A name such as "2026-02-30 09-30"
    // has the right shape and is refused by isValid.
    const QDate day(number(0, 4), number(5, 2), number(8, 2));
    const QTime minute(number(11, 2), number(14, 2));
    if (!day.isValid() || !minute.isValid())
        return std::nullopt;
    return QDateTime(day, minute);
}

QString systemError() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

// A file's bytes on the disk before the copy may look finished. Where the system has no such
// call for a folder, the rename that finishes the copy is still atomic; only a power cut right
// after it could then lose the copy, never the register.
bool syncPath(const QString& path, bool folder) {
#ifdef Q_OS_WIN
    Q_UNUSED(path);
    Q_UNUSED(folder);
    return true;
#else
    const int fd =
        ::open(QFile::encodeName(path).constData(), folder ? O_RDONLY | O_DIRECTORY : O_RDONLY);
    if (fd < 0)
        return false;
    // EINVAL and EROFS mean that this file system cannot sync such a descriptor, which must not
    // make the whole copy fail.
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS;
    ::close(fd);
    return synced;
#endif
}

// Returns the problem, or an empty text once the bytes are written and synced.
QString writeNewFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // NewOnly makes the opening fail if the file exists, so nothing is ever overwritten in a copy.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return file.errorString();
    // The flush hands Qt's buffer to the system, so that a full disk shows here and not unnoticed
    // at the close.
    if (!writeAll(file, bytes) || !file.flush()) {
        const QString error = file.errorString();
        return error.isEmpty() ? QStringLiteral("Файл записан не полностью") : error;
    }
    file.close();
    // Asks the file system for the size again by the file's name, apart from what QFile reported.
    if (QFileInfo(path).size() != bytes.size())
        return QStringLiteral("Файл записан не полностью");
    if (!syncPath(path, false))
        return systemError();
    return {};
}

QByteArray sha256(const QByteArray& bytes) {
    // Lower-case hex, which inspect compares byte for byte with the hash in the list.
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// One line for each file: hash, size and name with single spaces between them. The register's file
// names hold no space, and readManifest counts on that when it expects three parts.
QByteArray manifestOf(const Snapshot& snapshot) {
    QByteArray text;
    for (const auto& [name, bytes] : snapshot.files)
        text +=
            sha256(bytes) + ' ' + QByteArray::number(bytes.size()) + ' ' + name.toUtf8() + "\r\n";
    return text;
}

struct ManifestEntry {
    QByteArray hash;
    qint64 size = 0;
};

// nullopt when the copy has no list of contents at all (a copy put together by hand).
std::optional<QHash<QString, ManifestEntry>> readManifest(const QDir& copy, bool* readable) {
    *readable = true;
    QFile file(copy.filePath(ManifestName));
    if (!file.exists())
        return std::nullopt;
    QHash<QString, ManifestEntry> entries;
    if (!file.open(QIODevice::ReadOnly)) {
        *readable = false;
        return entries;
    }
    for (const QByteArray& line : file.readAll().split('\n')) {
        // The trimming takes off the carriage return that manifestOf writes before each line feed.
        const QList<QByteArray> parts = line.trimmed().split(' ');
        // The text after the last line end is empty and does no harm; any other line without three
        // parts makes the whole list unreadable.
        if (parts.size() != 3) {
            *readable = *readable && line.trimmed().isEmpty();
            continue;
        }
        bool number = false;
        const qint64 size = parts[1].toLongLong(&number);
        *readable = *readable && number;
        // Lower case, as in registerFileNames, because inspect looks the names up exactly. If a
        // name stands twice, the later line counts.
        entries.insert(QString::fromUtf8(parts[2]).toLower(), {parts[0], size});
    }
    return entries;
}

// The register files a copy folder holds, by the names the register knows, matched without
// regard to letter case.
QList<QPair<QString, QString>> filesIn(const QDir& copy) {
    // The result follows the order of registerFileNames, so base.dat, when present, comes first.
    QList<QPair<QString, QString>> found;
    const QStringList present = copy.entryList(QDir::Files | QDir::Hidden);
    for (const QString& name : registerFileNames())
        for (const QString& entry : present)
            if (entry.compare(name, Qt::CaseInsensitive) == 0) {
                found.append({name, copy.filePath(entry)});
                // One entry for each name, even where the file system holds two that differ only
                // in case.
                break;
            }
    return found;
}

struct FoundFile {
    QString name;
    qint64 size = 0;
    QByteArray bytes; // read only for a check of the contents
};

// Checks one copy; the problem found, or an empty text. The sizes alone show a copy cut
// short or a file missing without reading it; the contents are read and compared with the
// list's SHA-256 as well.
QString inspect(const QString& path, Check check, QList<FoundFile>& found) {
    // The found files are filled in as far as the check gets, so a caller may use them only with
    // the returned problem in mind.
    const QDir copy(path);
    bool manifestReadable = true;
    const auto manifest = readManifest(copy, &manifestReadable);
    if (!manifestReadable)
        return QStringLiteral("список файлов копии не читается");
    for (const auto& [name, filePath] : filesIn(copy)) {
        QFile file(filePath);
        FoundFile entry{name, file.size(), {}};
        if (check == Check::Contents) {
            if (!file.open(QIODevice::ReadOnly))
                return QStringLiteral("файл %1 не читается").arg(name);
            entry.bytes = file.readAll();
            // readAll reports no failure by itself; a read that broke off shows only as fewer
            // bytes than the size.
            if (entry.bytes.size() != entry.size)
                return QStringLiteral("файл %1 не читается").arg(name);
        }
        found.append(entry);
    }
    const auto holds = [&](const QString& name) {
        return std::any_of(found.begin(), found.end(),
                           [&](const FoundFile& file) { return file.name == name; });
    };
    // Required even of a copy without a list. It also ensures that found is not empty when its
    // first entry is used below.
    if (!holds(QStringLiteral("base.dat")))
        return QStringLiteral("в копии нет файла base.dat");
    if (manifest) {
        // The two loops together require the same set of files on both sides: this one finds a
        // listed file that is absent, the next a present file that is not listed or differs.
        for (auto entry = manifest->begin(); entry != manifest->end(); ++entry)
            if (!holds(entry.key()))
                return QStringLiteral("в копии нет файла %1").arg(entry.key());
        for (const FoundFile& file : found) {
            const auto entry = manifest->constFind(file.name);
            // The sizes are compared first, so a hash is computed only for a file of the right
            // length.
            if (entry == manifest->constEnd() || entry->size != file.size ||
                (check == Check::Contents && entry->hash != sha256(file.bytes)))
                return QStringLiteral("файл %1 изменён или повреждён").arg(file.name);
        }
    }
    // The first entry is base.dat, by the order of filesIn. It must hold whole records; an empty
    // one passes and counts as 0 receipts. For a copy without a list this is the only check of its
    // length.
    if (found.first().size % registerfile::RecordSize != 0)
        return QStringLiteral("база в копии обрезана");
    return {};
}

// Always checks the contents. The files are handed over even when a problem is returned, so the
// caller must look at the text first.
QString inspect(const QString& path, Snapshot& contents) {
    QList<FoundFile> found;
    const QString problem = inspect(path, Check::Contents, found);
    for (FoundFile& file : found)
        contents.files.append({file.name, std::move(file.bytes)});
    return problem;
}

bool sameMinute(const CopyName& a, const CopyName& b) {
    return a.made == b.made;
}

// The finished copies' names and paths, oldest first.
QList<QPair<CopyName, QString>> copyFolders(const QString& folder) {
    QList<QPair<CopyName, QString>> found;
    const QDir dir(folder);
    for (const QString& entry : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (const std::optional<CopyName> name = parseFolderName(entry))
            found.append({*name, dir.filePath(entry)});
    // Sorted by number and not by name: as text, " (10)" would come before " (2)", and the last
    // entry would not be the newest.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return a.first.made != b.first.made ? a.first.made < b.first.made
                                            : a.first.serial < b.first.serial;
    });
    return found;
}

CopyName freeName(const QString& folder, const QDateTime& made, bool beforeRestore) {
    // The seconds are dropped because a folder name has none: 09:30:45 becomes 09:30 and can then
    // equal the parsed names.
    const QTime minute(made.time().hour(), made.time().minute());
    CopyName name{QDateTime(made.date(), minute), 1, beforeRestore};
    // Takes one more than the highest serial of that minute and does not fill gaps, so a later
    // copy also sorts later. With "2026-12-22 09-30" and "2026-12-22 09-30 (2)" present, the new
    // one gets 3.
    for (const auto& [existing, path] : copyFolders(folder))
        if (sameMinute(existing, name))
            name.serial = std::max(name.serial, existing.serial + 1);
    // An unfinished folder of the same name may still stand (it is removed when pruning).
    while (QFileInfo::exists(QDir(folder).filePath(UnfinishedPrefix + folderNameOf(name))))
        ++name.serial;
    return name;
}

// Renamed out of the copies first: a removal cut short leaves a folder no one takes for a copy.
void removeCopy(const QString& path) {
    const QFileInfo copy(path);
    const QString aside = UnfinishedPrefix + QStringLiteral("удаляемая ") + copy.fileName();
    QDir folder = copy.dir();
    // If the renaming fails, the copy stays whole under its name and the next pruning can try
    // again.
    if (folder.rename(copy.fileName(), aside))
        QDir(folder.filePath(aside)).removeRecursively();
}

void removeUnfinished(const QString& folder) {
    const QDir dir(folder);
    // Hidden is needed because the prefix begins with a dot, which hides the folder on Unix. The
    // prefix covers both half-written copies and those put aside by removeCopy.
    for (const QString& entry : dir.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot))
        if (entry.startsWith(UnfinishedPrefix))
            QDir(dir.filePath(entry)).removeRecursively();
}
} // namespace

QString copiesFolderName() {
    return QStringLiteral("Резервные копии");
}

QString copiesFolderPath() {
    // The current folder is the register's, the same one that main locks.
    return QDir::current().absoluteFilePath(copiesFolderName());
}

// The order and the lower case both matter: inspect expects base.dat first, and the list's names
// are lowered to match these.
const QStringList& registerFileNames() {
    static const QStringList names{QStringLiteral("base.dat"), QStringLiteral("font.dat"),
                                   QStringLiteral("color.dat"), QStringLiteral("kvit.dat"),
                                   QStringLiteral("garant.dat")};
    return names;
}

Snapshot takeSnapshot() {
    // Held over the whole loop and not file by file, so that the files in a snapshot belong
    // together.
    const RegisterFilesLock lock(&registerFilesMutex());
    Snapshot snapshot;
    for (const QString& name : registerFileNames()) {
        QFile file(resolveFileName(name));
        // A file that does not exist is no failure; the copy is simply made without it.
        if (!file.exists())
            continue;
        if (!file.open(QIODevice::ReadOnly)) {
            // The remaining files are still read, and error keeps the last problem. A caller must
            // test complete before using the files.
            snapshot.complete = false;
            snapshot.error = file.errorString();
            continue;
        }
        const QByteArray bytes = file.readAll();
        if (bytes.size() != file.size()) {
            snapshot.complete = false;
            snapshot.error = file.errorString();
        }
        snapshot.files.append({name, bytes});
    }
    return snapshot;
}

// Must stay readable by parseFolderName, or new copies would be neither listed nor pruned. Serial
// 2 before a restore gives "2026-12-22 09-30 (2) до восстановления".
QString folderNameOf(const CopyName& name) {
    QString text = name.made.toString(MinuteFormat);
    if (name.serial > 1)
        text += QStringLiteral(" (%1)").arg(name.serial);
    if (name.beforeRestore)
        text += BeforeRestoreSuffix;
    return text;
}

// A copy's name is read by hand, not with a regular expression: copies are listed on worker
// threads, and on Windows a thread that has matched a regular expression can crash as it
// ends (the MinGW runtime frees Qt's thread-local JIT stack before its destructor runs).
std::optional<CopyName> parseFolderName(const QString& folderName) {
    const QStringView name(folderName);
    const std::optional<QDateTime> made = parseMinute(name.left(MinuteFormat.size()));
    if (!made)
        return std::nullopt;
    QStringView rest = name.mid(MinuteFormat.size());
    int serial = 1;
    if (rest.startsWith(u" (")) { // " (2)" and on: serial 1 is never written
        // For " (2)" the bracket is at 3, so one digit is taken from position 2 and nothing
        // remains after it. A missing bracket gives -1 and is refused below.
        const qsizetype close = rest.indexOf(u')');
        const QStringView digits = rest.mid(2, close - 2);
        // At most four digits, so that toInt stays in range.
        if (close < 0 || digits.isEmpty() || digits.size() > 4 || !allAsciiDigits(digits))
            return std::nullopt;
        serial = digits.toInt();
        if (serial < 2)
            return std::nullopt;
        rest = rest.mid(close + 1);
    }
    const bool beforeRestore = rest == BeforeRestoreSuffix;
    // Any other ending means the folder is not a copy: one renamed to "2026-12-22 09-30 old" is
    // neither listed nor ever pruned.
    if (!rest.isEmpty() && !beforeRestore)
        return std::nullopt;
    return CopyName{*made, serial, beforeRestore};
}

QList<CopyInfo> listCopies(const QString& folder, Check check) {
    QList<CopyInfo> copies;
    for (const auto& [name, path] : copyFolders(folder)) {
        CopyInfo info;
        info.path = path;
        info.name = name;
        QList<FoundFile> found;
        info.problem = inspect(path, check, found);
        // A damaged copy stays in the list with its problem, so that the window can show it.
        info.damaged = !info.problem.isEmpty();
        info.contentsChecked = check == Check::Contents;
        // Files found before a problem still count, so a damaged copy may carry a number of
        // receipts as well.
        for (const FoundFile& file : found) {
            info.files << file.name;
            if (file.name == QStringLiteral("base.dat"))
                info.receipts = int(file.size / registerfile::RecordSize);
        }
        copies << info;
    }
    return copies;
}

std::optional<Snapshot> readCopy(const CopyInfo& copy, QString* error) {
    Snapshot contents;
    // Reads and checks the contents afresh, whatever an earlier listing said, so the bytes
    // returned are the very ones that were checked.
    const QString problem = inspect(copy.path, contents);
    if (!problem.isEmpty()) {
        if (error)
            *error = problem;
        return std::nullopt;
    }
    return contents;
}

CopyResult writeCopy(const QString& folder, const Snapshot& snapshot, const QDateTime& made,
                     bool beforeRestore) {
    if (!QDir().mkpath(folder))
        return {false, {}, QStringLiteral("не удалось создать папку %1").arg(folder)};
    // What a copy killed half way left; no other copy is under way in the same folder.
    removeUnfinished(folder);
    QDir copies(folder);
    const QString finalName = folderNameOf(freeName(folder, made, beforeRestore));
    const QString unfinished = copies.filePath(UnfinishedPrefix + finalName);
    // Up to the final rename everything lies in the unfinished folder, so removing that undoes the
    // whole attempt.
    const auto fail = [&](const QString& error) {
        QDir(unfinished).removeRecursively();
        return CopyResult{false, {}, error};
    };
    if (!copies.mkdir(UnfinishedPrefix + finalName))
        return fail(QStringLiteral("не удалось создать папку копии"));
    for (const auto& [name, bytes] : snapshot.files)
        if (const QString error = writeNewFile(QDir(unfinished).filePath(name), bytes);
            !error.isEmpty())
            return fail(error);
    if (const QString error =
            writeNewFile(QDir(unfinished).filePath(ManifestName), manifestOf(snapshot));
        !error.isEmpty())
        return fail(error);
    // The folder's own entries must be on the disk before the rename, or a power cut could leave a
    // finished name with files missing.
    if (!syncPath(unfinished, true))
        return fail(systemError());
    if (!copies.rename(UnfinishedPrefix + finalName, finalName))
        return fail(QStringLiteral("не удалось завершить копию"));
    // The result is not used: the copy is already complete under its final name, and this only
    // helps the rename to last.
    syncPath(folder, true);
    return {true, copies.filePath(finalName), {}};
}

bool sameAsNewestCopy(const QString& folder, const Snapshot& snapshot) {
    const QList<QPair<CopyName, QString>> copies = copyFolders(folder);
    if (copies.isEmpty())
        return false;
    Snapshot newest;
    // A damaged newest copy counts as different, so a new one is made even though the register has
    // not changed.
    return inspect(copies.last().second, newest).isEmpty() && newest == snapshot;
}

void pruneCopies(const QString& folder, const QDate& today) {
    removeUnfinished(folder);
    const QList<QPair<CopyName, QString>> copies = copyFolders(folder);
    // Built in the order of copies, so that kept[i] speaks of copies[i].
    QList<CopyStamp> stamps;
    for (const auto& [name, path] : copies)
        stamps << CopyStamp{name.made, name.beforeRestore};
    const QList<bool> kept = keptCopies(stamps, today);
    for (int i = 0; i < copies.size(); ++i)
        if (!kept[i])
            removeCopy(copies[i].second);
}

} // namespace backup
