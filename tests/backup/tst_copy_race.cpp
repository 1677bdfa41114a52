// Copies racing saves. Each copy must hold one whole state of every file, never a file
// half replaced: neither with saves that replace files (as every save does now) nor with a
// save that rewrites a file in place while holding the register files' lock (as a save of
// single records would).
#include "backup/copy_folder.h"
#include "platform/safe_write.h"
#include "tests/backup/register_files.h"
#include "tests/support/work_dir.h"

#include <QTest>
#include <atomic>
#include <thread>

using namespace backup;

class TestCopyRace : public QObject {
    Q_OBJECT
private slots:
    void copiesRacingReplacingSaves();
    void snapshotsRacingInPlaceWrites();
    void copiesMadeOnThreadsThatEnd();
};

void TestCopyRace::copiesRacingReplacingSaves() {
    WorkDir dir;
    const QByteArray small = fixture::registerBytes(40, 0), large = fixture::registerBytes(90, 1);
    fixture::writeFiles(dir.path(), fixture::registerFiles(40));
    const QString folder = dir.file(copiesFolderName());
    std::atomic<bool> saving{true};
    std::thread copier([&] {
        for (int i = 0; saving || i < 3; ++i)
            QVERIFY(
                writeCopy(folder, takeSnapshot(), QDateTime(QDate(2026, 12, 22), QTime(9, 0))).ok);
    });
    for (int save = 0; save < 300; ++save)
        QVERIFY(
            writeFileAtomically(dir.file(QStringLiteral("base.dat")), save % 2 ? small : large));
    saving = false;
    copier.join();
    const QList<CopyInfo> copies = listCopies(folder);
    QVERIFY(copies.size() >= 3);
    int sawSmall = 0, sawLarge = 0;
    for (const CopyInfo& copy : copies) {
        QVERIFY2(!copy.damaged, qPrintable(copy.problem));
        const QByteArray base = fixture::readFiles(copy.path).value(QStringLiteral("base.dat"));
        QVERIFY(base == small || base == large);
        (base == small ? sawSmall : sawLarge)++;
    }
    qInfo("%lld copies: %d of the smaller register, %d of the larger", copies.size(), sawSmall,
          sawLarge);
}

void TestCopyRace::snapshotsRacingInPlaceWrites() {
    WorkDir dir;
    const QByteArray first = fixture::registerBytes(60, 0), second = fixture::registerBytes(60, 1);
    QVERIFY(first.size() == second.size() && first != second);
    dir.write(QStringLiteral("base.dat"), first);
    std::atomic<bool> writing{true};
    std::thread writer([&] {
        QFile file(dir.file(QStringLiteral("base.dat")));
        if (!file.open(QIODevice::ReadWrite))
            return;
        for (int i = 0; i < 200; ++i) {
            const QByteArray& next = i % 2 ? first : second;
            const RegisterFilesLock lock(&registerFilesMutex());
            file.seek(0);
            file.write(next.left(next.size() / 2));
            file.flush();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            file.write(next.mid(next.size() / 2));
            file.flush();
        }
        writing = false;
    });
    int snapshots = 0;
    while (writing) {
        const Snapshot snapshot = takeSnapshot();
        QVERIFY(snapshot.complete);
        const QByteArray& base = snapshot.files.first().second;
        QVERIFY2(base == first || base == second, "a snapshot took a file half rewritten");
        ++snapshots;
    }
    writer.join();
    QVERIFY(snapshots > 0);
}

// Copies are made and listed on worker threads that come and go. On Windows a thread that
// had used a regular expression could crash as it ended (the MinGW runtime frees Qt's
// thread-local JIT stack before its destructor reads it), so the copies must not need one.
void TestCopyRace::copiesMadeOnThreadsThatEnd() {
    WorkDir dir;
    fixture::writeFiles(dir.path(), fixture::registerFiles(20));
    const QString folder = dir.file(copiesFolderName());
    const Snapshot snapshot = takeSnapshot();
    const QDateTime first(QDate(2026, 12, 1), QTime(9, 0));
    for (int day = 0; day < 100; ++day) {
        QStringList problems;
        std::thread worker([&] { // as the keeper's worker does once a day
            const QDateTime now = first.addDays(day);
            const CopyResult copy = writeCopy(folder, snapshot, now);
            if (!copy.ok)
                problems << copy.error;
            pruneCopies(folder, now.date());
            for (const CopyInfo& listed : listCopies(folder, Check::Sizes))
                if (listed.damaged)
                    problems << listed.problem;
        });
        worker.join();
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }
    QVERIFY(!listCopies(folder).isEmpty());
}

QTEST_GUILESS_MAIN(TestCopyRace)
#include "tst_copy_race.moc"
