// A save killed at any moment must leave a register that loads: a child process saves
// registers of growing size in a loop, through the program's own Save, and is killed with
// SIGKILL at a random moment, 200 times. After each kill the register must load at start-up
// without a message and hold exactly one of the images that were being saved.
//
// The same for the changes of a shop's day, each saved as the windows save it: new receipts
// (appended), edits and printed marks (rewritten in place through the journal), deletes and
// new settings (the whole register replaced), 240 kills. After each kill the start-up's own
// recovery and load must give the register before the change under way or after it.
#include "tests/proof/sample_register.h"
#include "tests/support/memory_work_dir.h"
#include "tests/support/recording_dialogs.h"

#include <QDir>
#include <QElapsedTimer>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <csignal>
#include <limits>
#include <random>
#ifndef Q_OS_WIN
#include <sys/wait.h>
#include <unistd.h>
#endif

#ifndef Q_OS_WIN
namespace {

constexpr int Kills = 200;
constexpr int ChangeKills = 240;

void tell(int fd, qint32 value) {
    if (::write(fd, &value, sizeof value) != sizeof value)
        ::_exit(1);
}

// In the child: saves registers of first, first + 1, ... receipts, telling the parent the
// size before each save (+n) and once the save has returned (-n). Never returns.
[[noreturn]] void saveGrowingRegisters(MainWindow& form, int first, int reportFd) {
    const auto tell = [reportFd](qint32 value) { ::tell(reportFd, value); };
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

// ZAVLIN_CRASH_SEED repeats a run whose seed a failure printed.
unsigned crashSeed() {
    const unsigned seed = qEnvironmentVariableIsSet("ZAVLIN_CRASH_SEED")
                              ? qEnvironmentVariable("ZAVLIN_CRASH_SEED").toUInt()
                              : std::random_device{}();
    qInfo("random seed %u", seed);
    return seed;
}

// ---- the changes of a shop's day, on the window and, independently, on a plain model ----

enum class ChangeKind { NewReceipt, Edit, PrintedMark, Delete, Settings };

struct Change {
    ChangeKind kind;
    int row;    // the row changed or deleted
    int serial; // makes each change's texts its own
};

// Mostly new receipts, edits and marks; now and then a delete or new settings. The register
// keeps at least three receipts.
Change nextChange(std::mt19937& random, int receipts, int serial) {
    const int roll = std::uniform_int_distribution<int>(0, 99)(random);
    const int row = std::uniform_int_distribution<int>(1, std::max(receipts, 1))(random);
    const ChangeKind kind = receipts < 3 ? ChangeKind::NewReceipt
                            : roll < 35  ? ChangeKind::NewReceipt
                            : roll < 60  ? ChangeKind::Edit
                            : roll < 80  ? ChangeKind::PrintedMark
                            : roll < 92  ? (receipts > 3 ? ChangeKind::Delete : ChangeKind::Edit)
                                         : ChangeKind::Settings;
    return {kind, row, serial};
}

QString worksText(int serial) {
    return QStringLiteral("Замена модуля %1").arg(serial);
}

QString markText(int serial) {
    return serial % 2 ? QStringLiteral("+") : QStringLiteral("-");
}

QString firmText(int serial) {
    return QStringLiteral("Сервис №%1").arg(serial);
}

// The change as the windows make it: the cells, then the save each window calls.
void makeChange(MainWindow& form, RecordingDialogs& dialogs, const Change& c) {
    switch (c.kind) {
    case ChangeKind::NewReceipt: {
        const int row = form.RecordCount + 1;
        auto cells = sample::receipt(c.serial);
        cells[ColReceiptNo] = QString::number(form.NextReceiptNo);
        for (int column = 0; column < ColumnCount; ++column)
            form.setCell(column, row, cells[column]);
        ++form.RecordCount;
        ++form.NextReceiptNo;
        form.saveNewReceipt(row);
        break;
    }
    case ChangeKind::Edit:
        form.setCell(ColWorksDone, c.row, worksText(c.serial));
        form.setCell(ColCharged, c.row, QString::number(c.serial));
        form.saveReceipt(c.row);
        break;
    case ChangeKind::PrintedMark:
        form.setCell(ColReceiptPrinted, c.row, markText(c.serial));
        form.saveReceipt(c.row);
        break;
    case ChangeKind::Delete:
        form.CurrentRow = c.row;
        dialogs.confirmAnswers.enqueue(true);
        form.deleteSelectedReceipt();
        break;
    case ChangeKind::Settings:
        form.FirmInfo = firmText(c.serial);
        form.saveRegister();
        break;
    }
}

struct Model {
    QList<std::array<QString, ColumnCount>> rows;
    RegisterSettings settings;
};

void makeChange(Model& m, const Change& c) {
    switch (c.kind) {
    case ChangeKind::NewReceipt: {
        auto cells = sample::receipt(c.serial);
        cells[ColReceiptNo] = QString::number(m.settings.nextReceiptNo++);
        m.rows << cells;
        break;
    }
    case ChangeKind::Edit:
        m.rows[c.row - 1][ColWorksDone] = worksText(c.serial);
        m.rows[c.row - 1][ColCharged] = QString::number(c.serial);
        break;
    case ChangeKind::PrintedMark:
        m.rows[c.row - 1][ColReceiptPrinted] = markText(c.serial);
        break;
    case ChangeKind::Delete:
        m.rows.removeAt(c.row - 1);
        break;
    case ChangeKind::Settings:
        m.settings.firmInfo = firmText(c.serial);
        break;
    }
}

bool holds(const MainWindow& form, const Model& m) {
    if (form.RecordCount != m.rows.size())
        return false;
    for (int row = 1; row <= m.rows.size() + 1; ++row)
        for (int column = 0; column < ColumnCount; ++column)
            if (form.cell(column, row) !=
                (row <= m.rows.size() ? m.rows[row - 1][column] : QString()))
                return false;
    const RegisterSettings& s = m.settings;
    return form.FirmInfo == s.firmInfo && form.MasterName == s.masterName &&
           form.MasterContacts == s.masterContacts && form.ReceiptTitle == s.receiptTitle &&
           form.Currency == s.currency && form.NextReceiptNo == s.nextReceiptNo;
}

Model sampleModel(int receipts) {
    Model m;
    for (int row = 1; row <= receipts; ++row)
        m.rows << sample::receipt(row);
    m.settings = sample::settings(receipts);
    return m;
}

// In the child, on the window the parent started: makes changes from `seed`, telling the
// parent the number of each change before it (+n) and once its save has returned (-n).
[[noreturn]] void makeChanges(MainWindow& form, RecordingDialogs& dialogs, unsigned seed,
                              int firstSerial, int reportFd) {
    tell(reportFd, 0);
    std::mt19937 random(seed);
    for (int n = 1; n <= 1000; ++n) {
        const Change c = nextChange(random, form.RecordCount, firstSerial + n);
        tell(reportFd, n);
        makeChange(form, dialogs, c);
        tell(reportFd, -n);
    }
    ::_exit(0);
}

} // namespace
#endif

#ifdef Q_OS_WIN
const char* const NoForkOnWindows =
    "the saving child is made with fork(), which Windows lacks; the Windows replacement is one "
    "MoveFileEx, checked with the old file held open in tst_safe_write";
#endif

class TestCrashConsistency : public QObject {
    Q_OBJECT
private slots:
    void killedSavesLeaveALoadableRegister();
    void killedChangesLeaveTheRegisterBeforeOrAfter();
};

void TestCrashConsistency::killedSavesLeaveALoadableRegister() {
#ifdef Q_OS_WIN
    QSKIP(NoForkOnWindows);
#else
    MemoryWorkDir dir;
    QVERIFY(dir.isValid());
    RecordingDialogs recording;
    MainWindow saver;
    sample::fill(saver, 1);
    saver.saveRegister();
    QCOMPARE(dir.read(QStringLiteral("base.dat")), sample::registerBytes(1));

    std::mt19937 random(crashSeed());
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
#endif
}

void TestCrashConsistency::killedChangesLeaveTheRegisterBeforeOrAfter() {
#ifdef Q_OS_WIN
    QSKIP(NoForkOnWindows);
#else
    MemoryWorkDir dir;
    QVERIFY(dir.isValid());
    RecordingDialogs recording;
    std::mt19937 random(crashSeed());
    // Kills spread over a few changes' time, measured here on the changes themselves.
    qint64 elapsed = 0;
    constexpr int Timed = 40;
    {
        MainWindow timed;
        sample::fill(timed, 10);
        timed.saveRegister();
        std::mt19937 timing(1);
        QElapsedTimer timer;
        timer.start();
        for (int n = 1; n <= Timed; ++n)
            makeChange(timed, recording, nextChange(timing, timed.RecordCount, n));
        elapsed = timer.nsecsElapsed();
        sample::fill(timed, 10);
        timed.saveRegister();
    }
    const int changeMicroseconds = int(elapsed / Timed / 1000);
    // A forked child starts slowly (its first writes copy the parent's pages), so the kills
    // spread over some twenty changes' time.
    std::uniform_int_distribution<int> delayMicroseconds(0, 20 * changeMicroseconds);
    Model onDisk = sampleModel(10);
    // Each child changes a window made as the program starts (a forked child must not make
    // windows: Qt's painting waits there for threads the fork did not copy); the window the
    // parent then starts to check the register is the next child's.
    auto started = std::make_unique<MainWindow>();
    QVERIFY(holds(*started, onDisk));

    int insideSave = 0;
    int changesDone = 0;
    QMap<int, int> underWayByKind; // the kills that landed inside each kind of change
    for (int kill = 0; kill < ChangeKills; ++kill) {
        const unsigned seed = random();
        const int firstSerial = 1000 * (kill + 1);
        int report[2];
        QVERIFY(::pipe(report) == 0);
        recording.calls.clear();
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            ::close(report[0]);
            makeChanges(*started, recording, seed, firstSerial, report[1]);
        }
        ::close(report[1]);
        qint32 ready = -1;
        QVERIFY2(::read(report[0], &ready, sizeof ready) == sizeof ready && ready == 0,
                 "the child did not start");
        ::usleep(useconds_t(delayMicroseconds(random)));
        QVERIFY(::kill(child, SIGKILL) == 0);
        int status = 0;
        QVERIFY(::waitpid(child, &status, 0) == child);
        const QList<qint32> told = reports(report[0]);
        ::close(report[0]);
        QVERIFY2(WIFSIGNALED(status), "the child ended before it was killed");
        const int done =
            int(std::count_if(told.begin(), told.end(), [](qint32 v) { return v < 0; }));
        const bool underWay = !told.isEmpty() && told.last() > 0;
        insideSave += underWay;

        // The register before the change under way, and after it.
        std::mt19937 replay(seed);
        Model before = onDisk;
        for (int n = 1; n <= done; ++n)
            makeChange(before, nextChange(replay, int(before.rows.size()), firstSerial + n));
        Model after = before;
        const Change pending = nextChange(replay, int(after.rows.size()), firstSerial + done + 1);
        makeChange(after, pending);
        changesDone += done;
        if (underWay)
            ++underWayByKind[int(pending.kind)];

        started.reset();
        started = std::make_unique<MainWindow>();
        const MainWindow& loaded = *started;
        const QString at = QStringLiteral("kill %1 (%2 changes done, change %3 of kind %4 %5)")
                               .arg(kill)
                               .arg(done)
                               .arg(done + 1)
                               .arg(int(pending.kind))
                               .arg(underWay ? "under way" : "not begun");
        QVERIFY2(recording.calls.isEmpty(), qPrintable(at + ": " + recording.calls.join('|')));
        if (holds(loaded, before))
            onDisk = before;
        else if (underWay && holds(loaded, after))
            onDisk = after;
        else
            QFAIL(qPrintable(at + QStringLiteral(": %1 receipts, neither the register before "
                                                 "nor after")
                                      .arg(loaded.RecordCount)));
        QVERIFY2(dir.read(QStringLiteral("base.dat.journal")).isEmpty(),
                 qPrintable(at + ": the start left a journal entry"));
        for (const QString& name : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden))
            if (!name.startsWith(QLatin1String("base.dat")))
                QFile::remove(dir.file(name));
    }
    qInfo("%d of %d kills landed inside a change (new receipt %d, edit %d, mark %d, delete %d, "
          "settings %d); one change takes about %d us, %d changes were saved in all; the "
          "register ends with %d receipts",
          insideSave, ChangeKills, underWayByKind[int(ChangeKind::NewReceipt)],
          underWayByKind[int(ChangeKind::Edit)], underWayByKind[int(ChangeKind::PrintedMark)],
          underWayByKind[int(ChangeKind::Delete)], underWayByKind[int(ChangeKind::Settings)],
          changeMicroseconds, changesDone, int(onDisk.rows.size()));
    QVERIFY2(insideSave > ChangeKills / 2, "most kills missed the saves: the test proves little");
    QVERIFY2(underWayByKind.size() == 5, "some kind of change was never killed while under way");
#endif
}

QTEST_MAIN(TestCrashConsistency)
#include "tst_crash_consistency.moc"
