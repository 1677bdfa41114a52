// The record-level saves under every fault, at every point: the Nth operation (opening the
// journal or the register, each write, each sync, the rename of a whole replacement), a
// device full after N bytes, a write cut short. For each of the changes a shop makes (a new
// receipt, an edit, a printed mark, a delete, new settings):
// - a save reported as done left exactly the bytes it must, and a restart keeps them;
// - a failed save left the register as it was (or its journal entry for the next start to
//   complete), and after a restart the register is the one before or the one after;
// - the next save after a failure, with no fault, puts the whole table into the file.
#include "register/register_journal.h"
#include "tests/proof/record_changes.h"
#include "tests/proof/syscall_faults.h"
#include "tests/support/memory_work_dir.h"

#include <QDir>
#include <QTest>
#include <cerrno>

using syscall_faults::Kind;

namespace {

const QString Register = QStringLiteral("base.dat");
const QString Journal = QStringLiteral("base.dat.journal");

QStringList names(const QString& directory) {
    return QDir(directory).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                     QDir::Name);
}

// A store as a start-up leaves it, over the sample register of four receipts saved whole.
std::unique_ptr<RegisterFileStore> startedStore(const MemoryWorkDir& dir,
                                                const ReceiptTable& before) {
    dir.write(Register, sample::registerBytes(4));
    dir.write(Journal, {});
    auto store = std::make_unique<RegisterFileStore>();
    store->recover();
    store->loaded(RegisterRows(before, sample::settings(4)), true);
    return store;
}

// What the next start reads, the journal applied; the files are put back as they were.
QByteArray afterRestart(const MemoryWorkDir& dir) {
    const QByteArray journal = dir.read(Journal);
    const QByteArray file = dir.read(Register);
    RegisterFileStore().recover();
    const QByteArray read = dir.read(Register);
    dir.write(Journal, journal);
    dir.write(Register, file);
    return read;
}

} // namespace

class TestRecordFaults : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void everyFault_data();
    void everyFault();
    void newJournalWaitsForItsFolder_data();
    void newJournalWaitsForItsFolder();
};

void TestRecordFaults::initTestCase() {
    if (!syscall_faults::available())
        QSKIP(syscall_faults::Unavailable);
}

void TestRecordFaults::everyFault_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("error");
    for (const QString& change : sample::recordChangeNames()) {
        const QByteArray c = change.toUtf8();
        QTest::addRow("%s: Nth operation fails, disk full", c.constData())
            << change << int(Kind::FailOperation) << ENOSPC;
        QTest::addRow("%s: Nth operation fails, I/O error", c.constData())
            << change << int(Kind::FailOperation) << EIO;
        QTest::addRow("%s: device full after N bytes", c.constData())
            << change << int(Kind::FailAfter) << ENOSPC;
        QTest::addRow("%s: write cut short at N bytes", c.constData())
            << change << int(Kind::ShortWrite) << ENOSPC;
    }
}

void TestRecordFaults::everyFault() {
    QFETCH(QString, change);
    QFETCH(int, kind);
    QFETCH(int, error);
    MemoryWorkDir dir;
    QVERIFY(dir.isValid());
    ReceiptTable before;
    sample::fillTable(before, 4);
    const sample::RecordChange c = sample::recordChange(change);
    const QByteArray previous = sample::registerBytes(4);
    const QByteArray whole = sample::wholeSave(c.rows());
    const QByteArray root = QDir(dir.path()).canonicalPath().toLocal8Bit();
    const QStringList files = {Register, Journal};

    int failures = 0;
    QStringList reported;
    for (long long n = 0;; ++n) {
        const QString at = QStringLiteral("fault at %1").arg(n);
        std::unique_ptr<RegisterFileStore> store = startedStore(dir, before);
        syscall_faults::arm({root, Kind(kind), n, error});
        const bool saved = c.save(*store, c.rows());
        const bool hit = syscall_faults::faultHit();
        const QString operation = QString::fromLatin1(syscall_faults::failedOperationName());
        const int operations = syscall_faults::operationsSeen();
        syscall_faults::disarm();
        QCOMPARE(names(dir.path()), files);
        if (saved) {
            QVERIFY2(dir.read(Register) == c.expected, qPrintable(at + ": saved other bytes"));
            // An entry left when wiping it failed must change nothing at the next start.
            QVERIFY2(afterRestart(dir) == c.expected,
                     qPrintable(at + ": a restart changed the saved register"));
        } else {
            ++failures;
            QVERIFY2(hit, qPrintable(at + ": a save failed with no fault"));
            if (!reported.contains(operation))
                reported << operation;
            // Either put back, or its complete entry is left for the next start, or (a whole
            // replacement whose folder sync failed, after the rename) the whole new file.
            QVERIFY2(
                dir.read(Register) == previous || registerjournal::decodeEntry(dir.read(Journal)) ||
                    (operation == QLatin1String("folder sync") && dir.read(Register) == c.expected),
                qPrintable(at + ": the register changed and no journal entry says how"));
            const QByteArray restarted = afterRestart(dir);
            QVERIFY2(restarted == previous || restarted == c.expected,
                     qPrintable(at + ": after a restart neither the register before nor after"));
            // The next save, with no fault, stores the whole table.
            QVERIFY2(c.save(*store, c.rows()), qPrintable(at + ": the next save failed too"));
            QVERIFY2(dir.read(Register) == whole,
                     qPrintable(at + ": the next save did not put the file right"));
            QVERIFY2(afterRestart(dir) == whole,
                     qPrintable(at + ": a restart undid the save after the failure"));
        }
        if (!hit) {
            QVERIFY2(saved, qPrintable(at + ": failed with no fault"));
            QVERIFY(failures > 0);
            qInfo("%d failing saves (%s), then a save of %d operations went through", failures,
                  qPrintable(reported.join(QStringLiteral(", "))), operations);
            if (Kind(kind) == Kind::FailOperation)
                for (const char* each : {"open", "write", "sync"})
                    QVERIFY2(reported.contains(QLatin1String(each)),
                             qPrintable(QStringLiteral("no failing %1 was tried").arg(each)));
            break;
        }
        QVERIFY2(n < 100000, "the save never got through");
    }
}

// The first record save of a folder makes the journal. Its entry is worth nothing after a
// power cut unless the folder's names are on the disk too: that sync is one of the save's
// steps, and its failure is a failed save that leaves the register as it was.
void TestRecordFaults::newJournalWaitsForItsFolder_data() {
    QTest::addColumn<QString>("change");
    for (const char* change : {"new receipt", "edited receipt", "printed mark"})
        QTest::newRow(change) << QString::fromLatin1(change);
}

void TestRecordFaults::newJournalWaitsForItsFolder() {
    QFETCH(QString, change);
    MemoryWorkDir dir;
    QVERIFY(dir.isValid());
    ReceiptTable before;
    sample::fillTable(before, 4);
    const sample::RecordChange c = sample::recordChange(change);
    const QByteArray root = QDir(dir.path()).canonicalPath().toLocal8Bit();
    bool folderSyncFailed = false;
    for (long long n = 0;; ++n) {
        std::unique_ptr<RegisterFileStore> store = startedStore(dir, before);
        QVERIFY(QFile::remove(QDir(dir.path()).filePath(Journal)));
        syscall_faults::arm({root, Kind::FailOperation, n, EIO});
        const bool saved = c.save(*store, c.rows());
        const bool hit = syscall_faults::faultHit();
        const bool atFolderSync =
            syscall_faults::failedOperationName() == QByteArray("folder sync");
        syscall_faults::disarm();
        if (!hit)
            break;
        if (atFolderSync) {
            folderSyncFailed = true;
            QVERIFY2(!saved, "a save was reported done with its journal's name not on the disk");
            QCOMPARE(dir.read(Register), sample::registerBytes(4));
        }
    }
    QVERIFY2(folderSyncFailed, "the new journal's folder was never synced");
}

QTEST_GUILESS_MAIN(TestRecordFaults)
#include "tst_record_faults.moc"
