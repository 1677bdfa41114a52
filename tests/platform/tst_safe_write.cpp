/*
 * Checks that writeFileAtomically either replaces a file whole or leaves the old one as it was.
 * The saving tests follow one pattern: put Previous in place, make the save succeed or fail in a
 * certain way, then look at the result, the content and the directory listing, where a left-over
 * temporary file would show. The failures come from the writer itself, a file size limit, a
 * read-only directory, a full tmpfs and another process holding the file. The last test covers
 * requireWritten, which turns a failed result into a ProgramError.
 */
#include "platform/program_error.h"
#include "platform/safe_write.h"

#include "tests/support/file_holder.h"
#include "tests/support/unprivileged.h"
#include "tests/support/small_tmpfs.h"
#include "tests/support/work_dir.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <csignal>
#ifndef Q_OS_WIN
#include <sys/resource.h>
#endif

namespace {
const QByteArray Previous("the previous content, which must survive every failed save");

// Hidden files are listed too, because a temporary file may have a name starting with a dot.
QStringList filesIn(const WorkDir& dir) {
    return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
}

// Lowers the largest file this process may write, as a full disk would: writes past it are
// cut short by the system. Put back when the guard ends. Windows has no such limit.
#ifdef Q_OS_WIN
class FileSizeLimit {
public:
    explicit FileSizeLimit(int) {}
    bool active() const { return false; }
};
#else
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &m_previous);
        // By default SIGXFSZ ends the process. Ignored, it lets the oversized write fail with an
        // error the code under test can see, so this comes before the limit is lowered.
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_previous;
        // Only the soft limit changes; the hard one stays, so the destructor can raise the soft
        // limit again without privileges.
        limit.rlim_cur = bytes;
        m_active = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    // Undone in reverse order: the limit is lifted before the signal gets its old handler back.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_handler);
    }
    bool active() const { return m_active; }

private:
    rlimit m_previous{};
    void (*m_handler)(int) = nullptr;
    bool m_active = false;
};
#endif
} // namespace

class SafeWriteTest : public QObject {
    Q_OBJECT
private slots:
    void replacesTheFileWhole();
    void writerShortfallLeavesThePreviousFile();
    void systemShortWriteIsNeverCommitted();
    void readOnlyDirectoryLeavesThePreviousFile();
    void fullDiskLeavesThePreviousFile();
    void fileHeldOpenByAnotherProcess_data();
    void fileHeldOpenByAnotherProcess();
    void requireWrittenRaisesTheSystemsDescription();
};

void SafeWriteTest::replacesTheFileWhole() {
    WorkDir dir;
    dir.write("base.dat", Previous);
    const QByteArray next(3000, 'n');
    QVERIFY(writeFileAtomically(dir.file("base.dat"), next).ok);
    QCOMPARE(dir.read("base.dat"), next);
    QCOMPARE(filesIn(dir), QStringList{"base.dat"});
}

void SafeWriteTest::writerShortfallLeavesThePreviousFile() {
    WorkDir dir;
    dir.write("base.dat", Previous);
    const WriteResult result = writeFileAtomically(dir.file("base.dat"), [](QIODevice& device) {
        // With 5000 bytes already handed to the device, the returned false alone has to stop the
        // commit.
        return writeAll(device, QByteArray(5000, 'x')) && false; // a record came up short
    });
    QVERIFY(!result.ok);
    QVERIFY(!result.error.isEmpty());
    QCOMPARE(dir.read("base.dat"), Previous);
    QCOMPARE(filesIn(dir), QStringList{"base.dat"});
}

void SafeWriteTest::systemShortWriteIsNeverCommitted() {
    WorkDir dir;
    dir.write("base.dat", Previous);
    WriteResult result;
    {
        // Only 4096 of the 100000 bytes fit. The block lifts the limit before the checks run.
        FileSizeLimit limit(4096);
        if (!limit.active())
            QSKIP("the file size limit cannot be lowered here");
        result = writeFileAtomically(dir.file("base.dat"), QByteArray(100000, 'x'));
    }
    QVERIFY(!result.ok);
    QCOMPARE(dir.read("base.dat"), Previous);
    QCOMPARE(filesIn(dir), QStringList{"base.dat"});
}

void SafeWriteTest::readOnlyDirectoryLeavesThePreviousFile() {
    WorkDir dir;
    dir.write("color.dat", Previous);
    QFile::setPermissions(dir.file("color.dat"), QFile::ReadOwner | QFile::ReadOther);
    // Without the write bit no new file can be created beside the old one; read and search stay on
    // for other users.
    QFile::setPermissions(dir.path(),
                          QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    WriteResult result;
    {
        Unprivileged nobody;
        if (!nobody.active())
            QSKIP(Unprivileged::whyNot());
        result = writeFileAtomically(dir.file("color.dat"), QByteArray(20, 'c'));
    }
    // Put back before the checks, because a failing QVERIFY returns at once and would leave the
    // directory read-only.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(!result.ok);
    QVERIFY(!result.error.isEmpty());
    QCOMPARE(dir.read("color.dat"), Previous);
    QCOMPARE(filesIn(dir), QStringList{"color.dat"});
}

void SafeWriteTest::fullDiskLeavesThePreviousFile() {
    WorkDir dir;
    SmallTmpfs tmpfs(dir.file("disk"), "64k");
    if (!tmpfs.mounted())
        QSKIP(qPrintable("cannot mount a small tmpfs here (" + tmpfs.error() +
                         "); the file size limit test covers the short write"));
    const QString disk = tmpfs.path();
    const QString file = disk + QStringLiteral("/base.dat");
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(Previous);
    }
    const WriteResult result = writeFileAtomically(file, QByteArray(200 * 1024, 'x'));
    // A file that cannot be opened gives empty bytes, which differ from Previous, so that fails
    // the check too.
    const QByteArray after = [&] {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    const QStringList left = QDir(disk).entryList(QDir::Files | QDir::Hidden);
    QVERIFY(!result.ok);
    QCOMPARE(after, Previous);
    QCOMPARE(left, QStringList{"base.dat"});
}

// A virus scanner or a backup tool has the old file open in another process, as Qt opens
// files: Windows then refuses to rename over it. A short hold is waited out; a long one is
// reported, and the old file stays whole. Linux renames over an open file at once.
void SafeWriteTest::fileHeldOpenByAnotherProcess_data() {
    QTest::addColumn<int>("holdMs");
    QTest::addColumn<bool>("saved");
    const bool windows = QSysInfo::productType() == QLatin1String("windows");
    QTest::newRow("for a moment") << 600 << true;
    // A minute is too long to wait out, so on Windows this save is expected to fail.
    QTest::newRow("for a minute") << 60000 << !windows;
}

void SafeWriteTest::fileHeldOpenByAnotherProcess() {
    QFETCH(int, holdMs);
    QFETCH(bool, saved);
    WorkDir dir;
    dir.write("base.dat", Previous);
    FileHolder holder({QStringLiteral("open"), dir.file("base.dat"), QString::number(holdMs)},
                      "open");
    // The save must not start until the other process has the file open, or there would be nothing
    // to wait for.
    QVERIFY2(holder.holds(), holder.said().constData());
    const QByteArray next(70000, 'n');
    const WriteResult result = writeFileAtomically(dir.file("base.dat"), next);
    QCOMPARE(result.ok, saved);
    QCOMPARE(dir.read("base.dat"), saved ? next : Previous);
    if (!saved)
        QVERIFY2(result.error.contains(QStringLiteral("открыт другой программой")),
                 qPrintable(result.error));
    holder.end();
    QCOMPARE(filesIn(dir), QStringList{"base.dat"});
}

void SafeWriteTest::requireWrittenRaisesTheSystemsDescription() {
    // A default WriteResult counts as success; an exception here would escape and fail the test.
    requireWritten(WriteResult{});
    try {
        requireWritten(WriteResult{false, QStringLiteral("Permission denied")});
        QFAIL("a failed write passed");
    } catch (const ProgramError& error) {
        QCOMPARE(error.text(), QStringLiteral("Permission denied"));
    }
}

QTEST_GUILESS_MAIN(SafeWriteTest)
#include "tst_safe_write.moc"
