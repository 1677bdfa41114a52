// A copy killed at any moment never leaves a folder that looks finished: a child process
// makes copies of changing registers in a loop and is killed with SIGKILL at a random
// moment, many times over. After each kill every copy listed must read back whole and be one
// of the registers copied, and the next copy must clear what the killed one left.
#include "backup/copy_folder.h"
#include "tests/backup/register_files.h"

#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <csignal>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

using namespace backup;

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
} // namespace

class TestCopyKill : public QObject {
    Q_OBJECT
private slots:
    void killedCopiesNeverLookFinished();
};

void TestCopyKill::killedCopiesNeverLookFinished() {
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
}

QTEST_GUILESS_MAIN(TestCopyKill)
#include "tst_copy_kill.moc"
