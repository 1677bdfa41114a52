// A save killed at any moment must leave a register that loads: a child process saves
// registers of growing size in a loop, through the program's own Save, and is killed with
// SIGKILL at a random moment, 200 times. After each kill the register must load at start-up
// without a message and hold exactly one of the images that were being saved.
#include "tests/proof/sample_register.h"
#include "tests/support/recording_ui.h"
#include "tests/support/work_dir.h"

#include <QDir>
#include <QTest>
#include <csignal>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int Kills = 200;

// In the child: saves registers of first, first + 1, ... receipts, telling the parent each
// size once its save has returned. Never returns.
[[noreturn]] void saveGrowingRegisters(TForm1& form, int first, int reportFd) {
    for (int receipts = first; receipts < first + 1000; ++receipts) {
        sample::fill(form, receipts);
        form.Save();
        const qint32 done = receipts;
        if (::write(reportFd, &done, sizeof done) != sizeof done)
            break;
    }
    ::_exit(0);
}

QList<qint32> sizesReported(int fd) {
    QList<qint32> sizes;
    qint32 size = 0;
    while (::read(fd, &size, sizeof size) == sizeof size)
        sizes << size;
    return sizes;
}

} // namespace

class TestCrashConsistency : public QObject {
    Q_OBJECT
private slots:
    void killedSavesLeaveALoadableRegister();
};

void TestCrashConsistency::killedSavesLeaveALoadableRegister() {
    WorkDir dir;
    RecordingUi recording;
    TForm1 saver;
    sample::fill(saver, 1);
    saver.Save();
    QCOMPARE(dir.read(QStringLiteral("base.dat")), sample::registerBytes(1));

    // ZAVLIN_CRASH_SEED repeats a run whose seed a failure printed.
    const unsigned seed = qEnvironmentVariableIsSet("ZAVLIN_CRASH_SEED")
                              ? qEnvironmentVariable("ZAVLIN_CRASH_SEED").toUInt()
                              : std::random_device{}();
    qInfo("random seed %u", seed);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMicroseconds(0, 20000);
    std::uniform_int_distribution<int> firstSize(1, 60);

    int onDisk = 1;
    int midSave = 0;      // kills that landed after the child had started saving
    int leftovers = 0;    // temporary files a kill left beside the register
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
        ::usleep(useconds_t(delayMicroseconds(random)));
        QVERIFY(::kill(child, SIGKILL) == 0);
        int status = 0;
        QVERIFY(::waitpid(child, &status, 0) == child);
        const QList<qint32> saved = sizesReported(report[0]);
        ::close(report[0]);
        if (!WIFSIGNALED(status))
            QFAIL("the child ended before it was killed");

        // What may be on disk: the register from before, or any the child was saving.
        const int last = saved.isEmpty() ? first : saved.last() + 1;
        recording.calls.clear();
        TForm1 loaded;
        const QString at = QStringLiteral("kill %1 (sizes %2..%3, %4 saved)")
                               .arg(kill).arg(first).arg(last).arg(saved.size());
        QVERIFY2(recording.calls.isEmpty(), qPrintable(at + ": " + recording.calls.join('|')));
        const int n = loaded.RecordCount;
        QVERIFY2(n == onDisk || (n >= first && n <= last), qPrintable(at + QStringLiteral(": %1 receipts").arg(n)));
        QVERIFY2(sample::holds(loaded, n), qPrintable(at + QStringLiteral(": not the image of %1").arg(n)));
        QVERIFY2(saved.isEmpty() || n >= saved.last(), qPrintable(at + ": a finished save was lost"));
        if (n != onDisk || !saved.isEmpty())
            ++midSave;
        onDisk = n;

        for (const QString& name : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden))
            if (name != QLatin1String("base.dat") && QFile::remove(dir.file(name)))
                ++leftovers;
    }
    qInfo("%d of %d kills came after the child had saved; %d temporary files left by kills",
          midSave, Kills, leftovers);
    QVERIFY2(midSave > Kills / 2, "most kills came before any save: the test proves little");
}

QTEST_MAIN(TestCrashConsistency)
#include "tst_crash_consistency.moc"
