#include "platform/register_lock.h"

#include "tests/support/unprivileged.h"
#include "tests/support/work_dir.h"

#include <QDir>
#include <QFileInfo>
#include <QtTest>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// A second copy of the program is another process: the child takes the lock, says so through
// the pipe, and waits to be killed, as a crash would end it.
pid_t holdLockInChild(const QString& directory) {
    int ready[2];
    if (::pipe(ready) != 0)
        return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ready[0]);
        auto lock = RegisterLock::acquire(directory);
        const char state = lock ? 'L' : 'N';
        (void)::write(ready[1], &state, 1);
        for (;;)
            ::pause();
    }
    ::close(ready[1]);
    char state = 0;
    (void)::read(ready[0], &state, 1);
    ::close(ready[0]);
    return state == 'L' ? child : -1;
}

void kill(pid_t child) {
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
}

QStringList listing(const QString& directory) {
    QStringList out;
    for (const QFileInfo& info : QDir(directory).entryInfoList(QDir::Files | QDir::Hidden))
        out << info.fileName() + QLatin1Char(' ') + QString::number(info.size()) +
                   QLatin1Char(' ') + info.lastModified().toString(Qt::ISODateWithMs);
    return out;
}
} // namespace

class RegisterLockTest : public QObject {
    Q_OBJECT
private slots:
    void secondCopyIsRefusedAndTouchesNothing();
    void lockOfACrashedCopyDoesNotBlock();
    void lockIsLetGoWhenTheCopyEnds();
    void lockFileWeMayNotWriteStillLocks();
    void messageIsTheProgramsOwn();
};

void RegisterLockTest::secondCopyIsRefusedAndTouchesNothing() {
    WorkDir dir;
    dir.write("base.dat", QByteArray(1128, 'r'));
    const pid_t first = holdLockInChild(dir.path());
    QVERIFY(first > 0);
    const QStringList before = listing(dir.path());
    QTest::qWait(20); // a touched file would show a later time
    QVERIFY(!RegisterLock::acquire(dir.path()));
    QCOMPARE(listing(dir.path()), before);
    kill(first);
}

void RegisterLockTest::lockOfACrashedCopyDoesNotBlock() {
    WorkDir dir;
    const pid_t crashed = holdLockInChild(dir.path());
    QVERIFY(crashed > 0);
    kill(crashed);
    QVERIFY(QFileInfo::exists(dir.file(RegisterLock::fileName()))); // left behind
    QVERIFY(RegisterLock::acquire(dir.path()));
}

void RegisterLockTest::lockIsLetGoWhenTheCopyEnds() {
    WorkDir dir;
    {
        auto lock = RegisterLock::acquire(dir.path());
        QVERIFY(lock);
        QVERIFY(!RegisterLock::acquire(dir.path()));
    }
    QVERIFY(RegisterLock::acquire(dir.path()));
    WorkDir other; // another register is another lock
    auto here = RegisterLock::acquire(dir.path());
    QVERIFY(RegisterLock::acquire(other.path()));
}

void RegisterLockTest::lockFileWeMayNotWriteStillLocks() {
    WorkDir dir; // a shared register folder whose lock file another user made
    dir.write(RegisterLock::fileName(), {});
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                          QFile::ReadOther | QFile::ExeOther);
    bool first = false, second = true;
    {
        Unprivileged nobody;
        if (!nobody.active())
            QSKIP("running as root and the effective user cannot be changed");
        auto lock = RegisterLock::acquire(dir.path());
        first = bool(lock);
        second = bool(RegisterLock::acquire(dir.path()));
    }
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(first);
    QVERIFY(!second);
}

void RegisterLockTest::messageIsTheProgramsOwn() {
    QCOMPARE(registerLockedMessage(), QStringLiteral("База уже открыта в другом окне программы."));
}

QTEST_GUILESS_MAIN(RegisterLockTest)
#include "tst_register_lock.moc"
