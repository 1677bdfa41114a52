// A copy killed at any moment never leaves a folder that looks finished: a child process
// makes copies of changing registers in a loop and is killed with SIGKILL at a random
// moment, many times over. After each kill every copy listed must read back whole and be one
// of the registers copied, and the next copy must clear what the killed one left.
#include "backup/copy_folder.h"
#include "backup/restore.h"
#include "tests/backup/register_files.h"

#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <csignal>
#include <functional>
#include <random>
#ifndef Q_OS_WIN
#include <sys/wait.h>
#include <unistd.h>
#endif

using namespace backup;

#ifndef Q_OS_WIN
namespace {
constexpr int Kills = 60;
constexpr int Generations = 4;

// In the child: a copy of each generation in turn, then pruning, for ever.
[[noreturn]] void copyForEver(const QString& registerDir, const QString& folder, int readyFd) {
    QDir::setCurrent(registerDir);
    QList<Snapshot> snapshots;
    for (int g = 0; g < Generations; ++g) {
        fixture::writeFiles(registerDir, fixture::registerFiles(30 + g * 20, g));
        snapshots << takeSnapshot();
    }
    const char ready = 1;
    if (::write(readyFd, &ready, 1) != 1)
        ::_exit(1);
    QDateTime at(QDate(2026, 12, 1), QTime(9, 0));
    for (int i = 0;; ++i) {
        writeCopy(folder, snapshots[i % Generations], at);
        at = at.addSecs(3600 * 7);
        pruneCopies(folder, at.date());
    }
}
// In the child: restores the two copies in turn, for ever, starting with `first` (the one the
// register does not hold). The copies are dated after the child's today, so pruning the kept
// copies never removes them.
[[noreturn]] void restoreForEver(const QString& registerDir, const QString& folder,
                                 const QStringList& copyPaths, int first, int readyFd) {
    QDir::setCurrent(registerDir);
    const char ready = 1;
    if (::write(readyFd, &ready, 1) != 1)
        ::_exit(1);
    QDateTime at(QDate(2026, 12, 1), QTime(9, 0));
    for (int i = first;; ++i) {
        CopyInfo copy;
        copy.path = copyPaths[i % 2];
        restoreCopy(copy, folder, at);
        at = at.addSecs(3600 * 7);
        pruneCopies(folder, at.date());
    }
}

// Forks `child`, lets it run a random while and kills it; false when it was not killed. With
// `waitFor`, the random while is short and starts once `waitFor` holds (or two seconds have
// passed), so the kill lands in the part of the child's work that it shows.
template <typename Child>
bool killAtRandom(std::mt19937& random, Child child, const std::function<bool()>& waitFor = {}) {
    int ready[2];
    if (::pipe(ready) != 0)
        return false;
    const pid_t pid = ::fork();
    if (pid < 0)
        return false;
    if (pid == 0) {
        ::close(ready[0]);
        child(ready[1]);
    }
    ::close(ready[1]);
    char byte = 0;
    const bool started = ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
    for (int waited = 0; waitFor && !waitFor() && waited < 20000; ++waited)
        ::usleep(100);
    std::uniform_int_distribution<int> delayMicroseconds(0, waitFor ? 500 : 20000);
    ::usleep(useconds_t(delayMicroseconds(random)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return started && WIFSIGNALED(status);
}
} // namespace
#endif

#ifdef Q_OS_WIN
const char* const NoForkOnWindows = "the copying child is made with fork(), which Windows lacks";
#endif

class TestCopyKill : public QObject {
    Q_OBJECT
private slots:
    void killedCopiesNeverLookFinished();
    void killedRestoresAreFinishedAtTheNextStart();
};

void TestCopyKill::killedCopiesNeverLookFinished() {
#ifdef Q_OS_WIN
    QSKIP(NoForkOnWindows);
#else
    QTemporaryDir work;
    const QString registerDir = work.filePath(QStringLiteral("register"));
    QDir().mkpath(registerDir);
    const QString folder = work.filePath(QStringLiteral("copies"));
    QList<QMap<QString, QByteArray>> generations;
    for (int g = 0; g < Generations; ++g)
        generations << fixture::registerFiles(30 + g * 20, g);

    std::mt19937 random(20261222);
    std::uniform_int_distribution<int> delayMicroseconds(0, 20000);
    int leftUnfinished = 0;
    for (int kill = 0; kill < Kills; ++kill) {
        int ready[2];
        QVERIFY(::pipe(ready) == 0);
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            ::close(ready[0]);
            copyForEver(registerDir, folder, ready[1]);
        }
        ::close(ready[1]);
        char byte = 0;
        QCOMPARE(::read(ready[0], &byte, 1), ssize_t(1));
        ::close(ready[0]);
        ::usleep(useconds_t(delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        QVERIFY(WIFSIGNALED(status));

        const QStringList names = fixture::folderNames(folder);
        leftUnfinished += std::any_of(names.begin(), names.end(), [](const QString& name) {
            return name.startsWith(QLatin1Char('.'));
        });
        for (const CopyInfo& copy : listCopies(folder)) {
            QVERIFY2(!copy.damaged, qPrintable(copy.path + QStringLiteral(": ") + copy.problem));
            QVERIFY2(generations.contains(fixture::readFiles(copy.path)),
                     qPrintable(copy.path + QStringLiteral(" holds no register that was copied")));
        }
    }
    // The kills did land in the middle of copies, or the test proved nothing.
    QVERIFY(leftUnfinished > 0);
    fixture::writeFiles(registerDir, generations[0]);
    const QString previous = QDir::currentPath();
    QDir::setCurrent(registerDir);
    const bool copied =
        writeCopy(folder, takeSnapshot(), QDateTime(QDate(2030, 1, 1), QTime(9, 0))).ok;
    QDir::setCurrent(previous);
    QVERIFY(copied);
    for (const QString& name : fixture::folderNames(folder))
        QVERIFY2(!name.startsWith(QLatin1Char('.')), qPrintable(name));
    qInfo("%d kills, %d left an unfinished folder", Kills, leftUnfinished);
#endif
}

// A restore killed at any moment: what the next start finds, once it has finished an
// interrupted restore, is one of the two copies whole, never some files of each.
void TestCopyKill::killedRestoresAreFinishedAtTheNextStart() {
#ifdef Q_OS_WIN
    QSKIP(NoForkOnWindows);
#else
    QTemporaryDir work;
    const QString registerDir = work.filePath(QStringLiteral("register"));
    const QString folder = work.filePath(QStringLiteral("copies"));
    const QList<QMap<QString, QByteArray>> copied = {fixture::registerFiles(40, 0),
                                                     fixture::registerFiles(70, 1)};
    const QString previous = QDir::currentPath();
    QStringList copyPaths;
    for (int i = 0; i < 2; ++i) {
        fixture::writeFiles(registerDir, copied[i]);
        QDir::setCurrent(registerDir);
        copyPaths << writeCopy(folder, takeSnapshot(),
                               QDateTime(QDate(2031, 1, 1), QTime(9 + i, 0)))
                         .path;
        QDir::setCurrent(previous);
    }
    QVERIFY(!copyPaths.contains(QString()));

    std::mt19937 random(20261223);
    int finished = 0, mixed = 0;
    for (int kill = 0; kill < Kills; ++kill) {
        const int first = fixture::readFiles(registerDir) == copied[0] ? 1 : 0;
        // Every other kill waits until the new base.dat is in place and the other files follow.
        const QString base = QDir(registerDir).filePath(QStringLiteral("base.dat"));
        const qint64 newBaseSize = copied[first].value(QStringLiteral("base.dat")).size();
        const auto baseReplaced = [&] { return QFileInfo(base).size() == newBaseSize; };
        QVERIFY(killAtRandom(
            random,
            [&](int readyFd) { restoreForEver(registerDir, folder, copyPaths, first, readyFd); },
            kill % 2 ? std::function<bool()>(baseReplaced) : std::function<bool()>()));
        mixed += !copied.contains(fixture::readFiles(registerDir));
        QDir::setCurrent(registerDir);
        const QString told = finishInterruptedRestore(folder);
        QDir::setCurrent(previous);
        finished += !told.isEmpty();
        QVERIFY2(told.isEmpty() || told.contains(QStringLiteral("завершено при этом запуске")),
                 qPrintable(told));
        QVERIFY2(copied.contains(fixture::readFiles(registerDir)),
                 "the register holds files of both copies");
    }
    // Some kills did land in the middle of replacing the files, or the test proved nothing.
    QVERIFY(mixed > 0);
    qInfo("%d kills: %d left files of both copies, %d restores finished at the next start", Kills,
          mixed, finished);
#endif
}

QTEST_GUILESS_MAIN(TestCopyKill)
#include "tst_copy_kill.moc"
