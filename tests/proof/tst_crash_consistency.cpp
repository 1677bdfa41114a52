// A save killed at any moment must leave a register that loads: a child process saves
// registers of growing size in a loop, through the program's own Save, and is killed with
// SIGKILL at a random moment, 200 times. After each kill the register must load at start-up
// without a message and hold exactly one of the images that were being saved.
#include "tests/proof/sample_register.h"
#include "tests/support/memory_work_dir.h"
#include "tests/support/recording_dialogs.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <limits>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int Kills = 200;

// In the child: saves registers of first, first + 1, ... receipts, telling the parent the
// size before each save (+n) and once the save has returned (-n). Never returns.
[[noreturn]] void saveGrowingRegisters(MainWindow& form, int first, int reportFd) {
    const auto tell = [reportFd](qint32 value) {
        if (::write(reportFd, &value, sizeof value) != sizeof value)
            ::_exit(1);
    };
    sample::fill(form, first - 1);
    tell(0);
    for (int receipts = first; receipts < first + 1000; ++receipts) {
        sample::grow(form, receipts);
        tell(receipts);
        form.saveRegister();
        tell(-receipts);
    }
    ::_exit(0);
}

QList<qint32> reports(int fd) {
    QList<qint32> values;
    qint32 value = 0;
    while (::read(fd, &value, sizeof value) == sizeof value)
        values << value;
    return values;
}

} // namespace

class TestCrashConsistency : public QObject {
    Q_OBJECT
private slots:
    void killedSavesLeaveALoadableRegister();
};

void TestCrashConsistency::killedSavesLeaveALoadableRegister() {
    MemoryWorkDir dir;
    QVERIFY(dir.isValid());
    RecordingDialogs recording;
    MainWindow saver;
    sample::fill(saver, 1);
    saver.saveRegister();
    QCOMPARE(dir.read(QStringLiteral("base.dat")), sample::registerBytes(1));

    // ZAVLIN_CRASH_SEED repeats a run whose seed a failure printed.
    const unsigned seed = qEnvironmentVariableIsSet("ZAVLIN_CRASH_SEED")
                              ? qEnvironmentVariable("ZAVLIN_CRASH_SEED").toUInt()
                              : std::random_device{}();
    qInfo("random seed %u", seed);
    std::mt19937 random(seed);
    // Kills spread over a few saves' time, measured here, so that they land inside saves on
    // a fast build and under the sanitizers alike.
    sample::fill(saver, 30);
    qint64 fastest = std::numeric_limits<qint64>::max();
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer timer;
        timer.start();
        saver.saveRegister();
        fastest = qMin(fastest, timer.nsecsElapsed());
    }
    sample::fill(saver, 1);
    saver.saveRegister();
    const int saveMicroseconds = int(fastest / 1000);
    std::uniform_int_distribution<int> delayMicroseconds(0, 3 * saveMicroseconds);
    std::uniform_int_distribution<int> firstSize(1, 60);

    int onDisk = 1;
    int insideSave = 0; // kills that landed between the start and the end of a save
    int leftovers = 0;  // temporary files a kill left beside the register
    for (int kill = 0; kill < Kills; ++kill) {
        const int first = firstSize(random);
        int report[2];
        QVERIFY(::pipe(report) == 0);
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            ::close(report[0]);
            saveGrowingRegisters(saver, first, report[1]);
        }
        ::close(report[1]);
        qint32 started = -1;
        QVERIFY(::read(report[0], &started, sizeof started) == sizeof started && started == 0);
        ::usleep(useconds_t(delayMicroseconds(random)));
        QVERIFY(::kill(child, SIGKILL) == 0);
        int status = 0;
        QVERIFY(::waitpid(child, &status, 0) == child);
        const QList<qint32> told = reports(report[0]);
        ::close(report[0]);
        QList<qint32> saved;
        for (qint32 value : told)
            if (value < 0)
                saved << -value;
        if (!told.isEmpty() && told.last() > 0)
            ++insideSave;
        if (!WIFSIGNALED(status))
            QFAIL("the child ended before it was killed");

        // What may be on disk: the register from before, or any the child was saving.
        const int last = saved.isEmpty() ? first : saved.last() + 1;
        recording.calls.clear();
        MainWindow loaded;
        const QString at = QStringLiteral("kill %1 (sizes %2..%3, %4 saved)")
                               .arg(kill)
                               .arg(first)
                               .arg(last)
                               .arg(saved.size());
        QVERIFY2(recording.calls.isEmpty(), qPrintable(at + ": " + recording.calls.join('|')));
        const int n = loaded.RecordCount;
        QVERIFY2(n == onDisk || (n >= first && n <= last),
                 qPrintable(at + QStringLiteral(": %1 receipts").arg(n)));
        QVERIFY2(sample::holds(loaded, n),
                 qPrintable(at + QStringLiteral(": not the image of %1").arg(n)));
        QVERIFY2(saved.isEmpty() || n >= saved.last(),
                 qPrintable(at + ": a finished save was lost"));
        onDisk = n;

        for (const QString& name : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden))
            if (name != QLatin1String("base.dat") && QFile::remove(dir.file(name)))
                ++leftovers;
    }
    qInfo("%d of %d kills landed inside a save (one takes about %d us); "
          "%d temporary files left by kills",
          insideSave, Kills, saveMicroseconds, leftovers);
    QVERIFY2(insideSave > Kills / 2, "most kills missed the saves: the test proves little");
}

QTEST_MAIN(TestCrashConsistency)
#include "tst_crash_consistency.moc"
