#include "platform/register_lock.h"

#include "tests/support/file_holder.h"
#include "tests/support/unprivileged.h"
#include "tests/support/work_dir.h"

#include <QDir>
#include <QFileInfo>
#include <QtTest>

namespace {
// A second copy of the program is another process: it takes the lock, says so, and waits to
// be killed, as a crash would end it.
FileHolder holdLockInAnotherProcess(const QString& directory) {
    return FileHolder({QStringLiteral("lock"), directory}, "locked");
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
    FileHolder first = holdLockInAnotherProcess(dir.path());
    QVERIFY2(first.holds(), first.said().constData());
    const QStringList before = listing(dir.path());
    QTest::qWait(20); // a touched file would show a later time
    QVERIFY(!RegisterLock::acquire(dir.path()));
    QCOMPARE(listing(dir.path()), before);
    // And the other way round: the running copy refuses a second process too.
    FileHolder second({QStringLiteral("lock"), dir.path()}, "refused");
    QVERIFY2(second.holds(), second.said().constData());
}

void RegisterLockTest::lockOfACrashedCopyDoesNotBlock() {
    WorkDir dir;
    FileHolder crashed = holdLockInAnotherProcess(dir.path());
    QVERIFY2(crashed.holds(), crashed.said().constData());
    crashed.end();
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
            QSKIP(Unprivileged::whyNot());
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
