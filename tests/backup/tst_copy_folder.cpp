// Copy folders on disk: what a copy holds, how it is judged when listed, what pruning leaves,
// a restore byte for byte, and a disk that fills up in the middle of a copy.
#include "backup/copy_folder.h"
#include "backup/restore.h"
#include "register/register_file_store.h"
#include "register/register_journal.h"
#include "tests/backup/register_files.h"
#include "tests/support/small_tmpfs.h"
#include "tests/support/work_dir.h"

#include <QTest>

using namespace backup;

namespace {
// The tests write a set of register files into a work directory, copy them, then alter the
// register or the copy and compare the bytes on disk. Copy times are passed in as offsets from a
// fixed morning instead of being read from a clock, so folder names are known beforehand. The
// helpers work on the current directory, which therefore has to be the folder holding the register
// under test. Fixture generations make the files of two registers differ, so a comparison shows
// which of them is on disk.
const QDateTime Morning(QDate(2026, 12, 22), QTime(9, 30, 41));

// The path is worked out anew on each call, so it follows the current directory when the full-disk
// test moves to its own file system.
QString copies() {
    return QDir::current().absoluteFilePath(copiesFolderName());
}

// The snapshot is taken at the moment of the call, so the copy holds whatever the register files
// contain then; `at` only dates it.
CopyResult copyRegister(const QDateTime& at = Morning) {
    return writeCopy(copies(), takeSnapshot(), at);
}
} // namespace

class TestCopyFolder : public QObject {
    Q_OBJECT
private slots:
    void folderNames_data();
    void folderNames();
    void aCopyHoldsTheFilesAsTheyAre();
    void copiesInOneMinuteGetTheirOwnNames();
    void damagedCopies_data();
    void damagedCopies();
    void unfinishedFoldersAreNeverCopies();
    void pruningFollowsTheRule();
    void restoreRoundTrip();
    void restoreRemovesFilesTheCopyLacks();
    void restoredRegisterIsNotPatchedByAnOldJournalEntry();
    void damagedCopyIsNotRestored();
    void fullDiskLeavesRegisterAndOlderCopies();
};

// Rows with an invalid name carry placeholder values in the last three columns, which the test
// does not fetch for them.
void TestCopyFolder::folderNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QDateTime>("made");
    QTest::addColumn<int>("serial");
    QTest::addColumn<bool>("beforeRestore");
    const QDateTime at(QDate(2026, 12, 22), QTime(9, 30));
    QTest::newRow("plain") << "2026-12-22 09-30" << true << at << 1 << false;
    QTest::newRow("second in the minute") << "2026-12-22 09-30 (2)" << true << at << 2 << false;
    QTest::newRow("before a restore")
        << "2026-12-22 09-30 до восстановления" << true << at << 1 << true;
    QTest::newRow("both") << "2026-12-22 09-30 (3) до восстановления" << true << at << 3 << true;
    // Serial 1 is written as the plain name, so accepting "(1)" would give one copy two spellings
    // and break the round trip through folderNameOf.
    QTest::newRow("serial one is never written")
        << "2026-12-22 09-30 (1)" << false << QDateTime() << 0 << false;
    // The text has the right shape, but the date and time must also exist: February has no day 30,
    // and hours end at 23.
    QTest::newRow("no such day") << "2026-02-30 09-30" << false << QDateTime() << 0 << false;
    QTest::newRow("no such minute") << "2026-12-22 24-00" << false << QDateTime() << 0 << false;
    // Four digits are the limit for a serial: 9999 is read, 10000 is refused.
    QTest::newRow("four-digit serial")
        << "2026-12-22 09-30 (9999)" << true << at << 9999 << false;
    QTest::newRow("five-digit serial")
        << "2026-12-22 09-30 (10000)" << false << QDateTime() << 0 << false;
    QTest::newRow("serial not closed") << "2026-12-22 09-30 (2" << false << QDateTime() << 0
                                       << false;
    QTest::newRow("words after the minute")
        << "2026-12-22 09-30 копия" << false << QDateTime() << 0 << false;
    QTest::newRow("unfinished") << ".неполная 2026-12-22 09-30" << false << QDateTime() << 0
                                << false;
    QTest::newRow("anything else") << "Мои копии" << false << QDateTime() << 0 << false;
}

void TestCopyFolder::folderNames() {
    QFETCH(QString, name);
    QFETCH(bool, valid);
    const std::optional<CopyName> parsed = parseFolderName(name);
    QCOMPARE(parsed.has_value(), valid);
    // An invalid name leaves the optional empty, so nothing below may dereference it.
    if (!valid)
        return;
    QFETCH(QDateTime, made);
    QFETCH(int, serial);
    QFETCH(bool, beforeRestore);
    QCOMPARE(parsed->made, made);
    QCOMPARE(parsed->serial, serial);
    QCOMPARE(parsed->beforeRestore, beforeRestore);
    // Building the name again from its parsed parts must give the same text, so parsing loses
    // nothing.
    QCOMPARE(folderNameOf(*parsed), name);
}

void TestCopyFolder::aCopyHoldsTheFilesAsTheyAre() {
    WorkDir dir;
    const auto files = fixture::registerFiles(12);
    fixture::writeFiles(dir.path(), files);
    const CopyResult copy = copyRegister();
    QVERIFY2(copy.ok, qPrintable(copy.error));
    // The seconds of Morning, 41, do not show in the name; that is why copies made within one
    // minute need serials.
    QCOMPARE(QFileInfo(copy.path).fileName(), QStringLiteral("2026-12-22 09-30"));
    QCOMPARE(fixture::readFiles(copy.path), files);
    const QList<CopyInfo> listed = listCopies(copies());
    QCOMPARE(listed.size(), 1);
    QCOMPARE(listed[0].receipts, 12);
    QVERIFY2(!listed[0].damaged, qPrintable(listed[0].problem));
    // The newest copy is compared by content, so rewriting one small file is enough to make the
    // answer false.
    QVERIFY(sameAsNewestCopy(copies(), takeSnapshot()));
    dir.write(QStringLiteral("kvit.dat"), "changed\r\n");
    QVERIFY(!sameAsNewestCopy(copies(), takeSnapshot()));
}

// Ordinary copies and those made before a restore share one run of serials within a minute. The
// three are made at 09:30:41, 09:30:46 and 09:30:51, so they get no serial, (2) and (3).
void TestCopyFolder::copiesInOneMinuteGetTheirOwnNames() {
    WorkDir dir;
    fixture::writeFiles(dir.path(), fixture::registerFiles(2));
    QVERIFY(copyRegister().ok);
    QVERIFY(writeCopy(copies(), takeSnapshot(), Morning.addSecs(5), true).ok);
    QVERIFY(copyRegister(Morning.addSecs(10)).ok);
    QCOMPARE(fixture::folderNames(copies()),
             (QStringList{"2026-12-22 09-30", "2026-12-22 09-30 (2) до восстановления",
                          "2026-12-22 09-30 (3)"}));
    const QList<CopyInfo> listed = listCopies(copies());
    QCOMPARE(listed.size(), 3);
    // Copies are listed oldest first, and within the same minute the serial decides, so the last
    // one is the newest.
    QCOMPARE(listed.last().name.serial, 3);
}

void TestCopyFolder::damagedCopies_data() {
    QTest::addColumn<QString>("harm");
    QTest::addColumn<bool>("damaged");
    QTest::addColumn<bool>("seenBySizes"); // found without reading the files
    QTest::newRow("untouched") << "none" << false << false;
    QTest::newRow("register cut short") << "truncate" << true << true;
    // The size stays the same, so only a check that reads the contents can notice this.
    QTest::newRow("one byte changed") << "flip" << true << false;
    QTest::newRow("register missing") << "remove base" << true << true;
    QTest::newRow("a listed file missing") << "remove font" << true << true;
    QTest::newRow("list unreadable") << "garble list" << true << true;
    // With no list there is nothing to compare against, yet such a copy counts as good and can be
    // read, which lets a folder filled by hand be used.
    QTest::newRow("put together by hand, without a list") << "remove list" << false << false;
}

// Makes one good copy, harms it as the row says, and then judges it three ways: by the full
// listing, by reading it, and by the listing that looks at sizes alone.
void TestCopyFolder::damagedCopies() {
    QFETCH(QString, harm);
    QFETCH(bool, damaged);
    WorkDir dir;
    fixture::writeFiles(dir.path(), fixture::registerFiles(5));
    const CopyResult copy = copyRegister();
    QVERIFY(copy.ok);
    const QDir folder(copy.path);
    QFile base(folder.filePath(QStringLiteral("base.dat")));
    if (harm == QLatin1String("truncate")) {
        QVERIFY(base.resize(base.size() - 100));
    } else if (harm == QLatin1String("flip")) {
        // ReadWrite keeps the existing bytes, where WriteOnly alone would empty the file and turn
        // this into a change of size.
        QVERIFY(base.open(QIODevice::ReadWrite));
        base.seek(60);
        base.write("X");
        base.close();
    } else if (harm == QLatin1String("remove base")) {
        QVERIFY(base.remove());
    } else if (harm == QLatin1String("remove font")) {
        QVERIFY(QFile::remove(folder.filePath(QStringLiteral("font.dat"))));
    } else if (harm == QLatin1String("garble list")) {
        // Only the list is overwritten; the five register files of the copy stay as they were.
        fixture::writeFiles(copy.path, {{QStringLiteral("manifest.txt"), "not a list\r\n"}});
    } else if (harm == QLatin1String("remove list")) {
        QVERIFY(QFile::remove(folder.filePath(QStringLiteral("manifest.txt"))));
    }
    QFETCH(bool, seenBySizes);
    // Without a second argument the listing reads the contents, so it finds the changed byte that
    // Check::Sizes misses.
    const QList<CopyInfo> listed = listCopies(copies());
    QCOMPARE(listed.size(), 1);
    QCOMPARE(listed[0].damaged, damaged);
    // A problem text is present exactly when the copy is damaged, and readCopy returns nothing for
    // such a copy.
    QCOMPARE(listed[0].problem.isEmpty(), !damaged);
    QCOMPARE(readCopy(listed[0]).has_value(), !damaged);
    QCOMPARE(listCopies(copies(), Check::Sizes).first().damaged, seenBySizes);
}

void TestCopyFolder::unfinishedFoldersAreNeverCopies() {
    WorkDir dir;
    fixture::writeFiles(dir.path(), fixture::registerFiles(3));
    QVERIFY(copyRegister().ok);
    // What a copy killed half way leaves: the files, even a list, under the unfinished name.
    const QString half = QDir(copies()).filePath(QStringLiteral(".неполная 2026-12-22 10-00"));
    fixture::writeFiles(half, fixture::registerFiles(3, 1));
    QCOMPARE(listCopies(copies()).size(), 1);
    pruneCopies(copies(), Morning.date());
    // folderNames includes hidden folders, so this shows that pruning deleted the unfinished
    // folder and did not merely leave it out of the listing.
    QCOMPARE(fixture::folderNames(copies()), QStringList{"2026-12-22 09-30"});
}

// Copies are made on 1 to 9 December, with a second one on the 9th. Pruning on the 9th keeps the
// last seven days, 3 to 9, and drops the 1st and 2nd; of the two copies of the 9th the later,
// 18-00, stays.
void TestCopyFolder::pruningFollowsTheRule() {
    WorkDir dir;
    fixture::writeFiles(dir.path(), fixture::registerFiles(3));
    for (int day = 1; day <= 9; ++day)
        QVERIFY(copyRegister(QDateTime(QDate(2026, 12, day), QTime(9, 30))).ok);
    QVERIFY(copyRegister(QDateTime(QDate(2026, 12, 9), QTime(18, 0))).ok);
    pruneCopies(copies(), QDate(2026, 12, 9));
    QStringList expected;
    for (int day = 3; day <= 8; ++day)
        expected << QStringLiteral("2026-12-0%1 09-30").arg(day);
    expected << QStringLiteral("2026-12-09 18-00");
    QCOMPARE(fixture::folderNames(copies()), expected);
}

// The two registers differ in both receipt count and generation, so a file left over from the
// wrong one would show in the comparison.
void TestCopyFolder::restoreRoundTrip() {
    WorkDir dir;
    const auto old = fixture::registerFiles(7, 0);
    fixture::writeFiles(dir.path(), old);
    QVERIFY(copyRegister().ok);
    const auto now = fixture::registerFiles(9, 1);
    fixture::writeFiles(dir.path(), now);
    const CopyInfo chosen = listCopies(copies()).first();

    // The restore is dated an hour after Morning, so the files it replaces are kept under 10-30
    // with the words for a copy made before a restore.
    const RestoreResult result = restoreCopy(chosen, copies(), Morning.addSecs(3600));
    QVERIFY2(result.ok, qPrintable(result.error));
    QCOMPARE(fixture::readFiles(dir.path()), old);
    QCOMPARE(QFileInfo(result.keptCopy).fileName(),
             QStringLiteral("2026-12-22 10-30 до восстановления"));
    QCOMPARE(fixture::readFiles(result.keptCopy), now);
    // And back again: the kept copy undoes the restore.
    const QList<CopyInfo> listed = listCopies(copies());
    QCOMPARE(listed.size(), 2);
    // The last in the list is the newest, here the copy kept by the first restore.
    QVERIFY(restoreCopy(listed.last(), copies(), Morning.addSecs(7200)).ok);
    QCOMPARE(fixture::readFiles(dir.path()), now);
}

// The copy is made without garant.dat, and the register has the file again by the time of the
// restore. Overwriting alone would leave it there, mixing files of two registers, so the restore
// has to delete it.
void TestCopyFolder::restoreRemovesFilesTheCopyLacks() {
    WorkDir dir;
    auto old = fixture::registerFiles(4);
    old.remove(QStringLiteral("garant.dat"));
    fixture::writeFiles(dir.path(), old);
    QVERIFY(copyRegister().ok);
    fixture::writeFiles(dir.path(), fixture::registerFiles(6, 2));
    QVERIFY(restoreCopy(listCopies(copies()).first(), copies(), Morning.addSecs(60)).ok);
    QCOMPARE(fixture::readFiles(dir.path()), old);
    QVERIFY(!dir.exists(QStringLiteral("garant.dat")));
}

// A journal entry the register's last record save could not wipe describes that register. The
// copy put back holds an older first record that the entry names as the one it replaces, so
// the next start, finding the entry, would write the later record over the restored one.
void TestCopyFolder::restoredRegisterIsNotPatchedByAnOldJournalEntry() {
    WorkDir dir;
    using registerfile::RecordSize;
    const auto old = fixture::registerFiles(5, 0);
    fixture::writeFiles(dir.path(), old);
    QVERIFY(copyRegister().ok);
    // The receipt count is the same, but the number stored in the settings is receipts + 1 +
    // generation, 6 before and 7 now, so the first records differ.
    const auto now = fixture::registerFiles(5, 1);
    fixture::writeFiles(dir.path(), now);
    const QByteArray oldBase = old.value(QStringLiteral("base.dat"));
    // The entry describes a rewrite of record 0: first the bytes to write, then the bytes they
    // replace. After the restore the register begins with exactly those replaced bytes, so an
    // entry left in place would match.
    const registerjournal::Entry left{registerjournal::Step::Rewrite, 0,
                                      now.value(QStringLiteral("base.dat")).left(RecordSize),
                                      oldBase.left(RecordSize)};
    dir.write(QStringLiteral("base.dat.journal"), registerjournal::encodeEntry(left));

    QVERIFY(restoreCopy(listCopies(copies()).first(), copies(), Morning.addSecs(60)).ok);
    RegisterFileStore().recover(); // what the next start does before reading the register
    // The file must still equal the restored one after recovery, so the restore has to keep the
    // old entry from being applied.
    QCOMPARE(dir.read(QStringLiteral("base.dat")), oldBase);
}

void TestCopyFolder::damagedCopyIsNotRestored() {
    WorkDir dir;
    fixture::writeFiles(dir.path(), fixture::registerFiles(4));
    const CopyResult copy = copyRegister();
    QFile base(QDir(copy.path).filePath(QStringLiteral("base.dat")));
    // One missing byte is enough for the copy to be refused.
    QVERIFY(base.resize(base.size() - 1));
    const auto current = fixture::registerFiles(8, 3);
    fixture::writeFiles(dir.path(), current);
    const RestoreResult result = restoreCopy(listCopies(copies()).first(), copies(), Morning);
    QVERIFY(!result.ok);
    QVERIFY(!result.error.isEmpty());
    // The refusal comes before any register file is touched, so the current files remain whole.
    QCOMPARE(fixture::readFiles(dir.path()), current);
    QCOMPARE(listCopies(copies()).size(), 1); // no copy kept for a restore that did not happen
}

// A really full disk (a tiny memory file system): the copy that does not fit fails, leaves
// no folder behind, and neither the register nor the copy before it is touched.
void TestCopyFolder::fullDiskLeavesRegisterAndOlderCopies() {
    WorkDir dir;
    // Declared after the work directory that contains its mount point, so the disk is released
    // before that directory is removed.
    const SmallTmpfs disk(dir.file(QStringLiteral("disk")), "256k");
    // Where mounting is not possible the test is skipped, not failed.
    if (!disk.mounted())
        QSKIP(qPrintable(QStringLiteral("cannot mount a small file system: ") + disk.error()));
    // Both the register and its copies folder must lie on the small disk, so it becomes the
    // current directory.
    QDir::setCurrent(disk.path());
    const auto small = fixture::registerFiles(10);
    fixture::writeFiles(disk.path(), small);
    QVERIFY(copyRegister().ok);
    // The 64 pages are the disk's 256k divided into pages of 4 KiB.
    const auto large = fixture::registerFiles(100, 1); // 28 pages of 64; a copy cannot fit
    fixture::writeFiles(disk.path(), large);
    // Reading the files back proves that the large register itself fitted, so the failure that
    // follows belongs to the copy.
    QCOMPARE(fixture::readFiles(disk.path()), large);

    const CopyResult failed = copyRegister(Morning.addSecs(600));
    QVERIFY(!failed.ok);
    QVERIFY(!failed.error.isEmpty());
    QCOMPARE(fixture::folderNames(copies()), QStringList{"2026-12-22 09-30"});
    QCOMPARE(fixture::readFiles(disk.path()), large);
    const QList<CopyInfo> listed = listCopies(copies());
    QCOMPARE(listed.size(), 1);
    QVERIFY(!listed[0].damaged);
    // The older copy is compared byte for byte with the small register it was made from, not only
    // judged by its list.
    QCOMPARE(fixture::readFiles(listed[0].path), small);
    // Nor can a restore go half way: the current files must be kept first, and do not fit.
    QVERIFY(!restoreCopy(listed[0], copies(), Morning.addSecs(900)).ok);
    // The failed restore must leave the large register in place and no folder for a kept copy.
    QCOMPARE(fixture::readFiles(disk.path()), large);
    QCOMPARE(fixture::folderNames(copies()), QStringList{"2026-12-22 09-30"});
    // A file system cannot normally be unmounted while it holds the current directory, so the test
    // steps out before `disk` is destroyed.
    QDir::setCurrent(dir.path());
}

QTEST_GUILESS_MAIN(TestCopyFolder)
#include "tst_copy_folder.moc"
