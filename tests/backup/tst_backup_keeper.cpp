// The automatic copies as the program makes them: at start-up only of a register read whole,
// then once a day and only after a change, in the register folder and in the second place;
// a week and a year of days on the program clock leave exactly the copies the rule keeps.
#include "backup/backup_keeper.h"
#include "backup/copy_folder.h"
#include "tests/backup/register_files.h"
#include "tests/support/fake_clock.h"
#include "tests/support/recording_dialogs.h"
#include "tests/support/work_dir.h"

#include <QSet>
#include <QTest>

using namespace backup;

namespace {
QDateTime morningOf(const QDate& day) {
    return QDateTime(day, QTime(9, 30, 12));
}

QStringList copyNames(const QString& folder) {
    QStringList names = fixture::folderNames(folder);
    names.removeIf([](const QString& name) { return name.startsWith(QLatin1Char('.')); });
    return names;
}

// The days whose copies the rule keeps after one copy a day from `first` to `last`, worked
// out by the calendar: the last seven days, and the last day of each earlier month of the
// last twelve.
QStringList expectedAfterDailyCopies(const QDate& first, const QDate& last) {
    QSet<QDate> days;
    for (int back = 0; back < 7; ++back)
        days << last.addDays(-back);
    const QDate thisMonth(last.year(), last.month(), 1);
    for (int back = 1; back < 12; ++back) {
        const QDate monthEnd = thisMonth.addMonths(-back + 1).addDays(-1);
        days << monthEnd;
    }
    QList<QDate> sorted;
    for (const QDate& day : days)
        if (day >= first)
            sorted << day;
    std::sort(sorted.begin(), sorted.end());
    QStringList names;
    for (const QDate& day : sorted)
        names << day.toString(Qt::ISODate) + QStringLiteral(" 09-30");
    return names;
}
} // namespace

class TestBackupKeeper : public QObject {
    Q_OBJECT
private slots:
    void startUpCopy_data();
    void startUpCopy();
    void copiesOnlyWhatChanged();
    void copyAskedForIsAlwaysTold();
    void daysOnTheClock_data();
    void daysOnTheClock();
    void secondPlaceGetsEveryCopy();
    void missingSecondPlaceIsToldOnceADay();
};

void TestBackupKeeper::startUpCopy_data() {
    QTest::addColumn<bool>("readWhole");
    QTest::newRow("register read whole") << true;
    QTest::newRow("register not read whole") << false;
}

void TestBackupKeeper::startUpCopy() {
    QFETCH(bool, readWhole);
    WorkDir dir;
    RecordingDialogs dialogs;
    FakeClock clock;
    fixture::writeFiles(dir.path(), fixture::registerFiles(3));
    BackupKeeper keeper;
    keeper.start(readWhole);
    keeper.waitForCopies();
    keeper.checkDay();
    keeper.copyNow();
    keeper.waitForCopies();
    QCOMPARE(copyNames(keeper.copiesFolder()),
             readWhole ? QStringList{"2026-12-22 10-30"} : QStringList());
    QCOMPARE(dialogs.calls, QStringList());
}

void TestBackupKeeper::copiesOnlyWhatChanged() {
    WorkDir dir;
    RecordingDialogs dialogs;
    FakeClock clock(morningOf(QDate(2026, 12, 1)));
    fixture::writeFiles(dir.path(), fixture::registerFiles(3));
    BackupKeeper keeper;
    keeper.start(true);
    keeper.waitForCopies();
    clock.set(morningOf(QDate(2026, 12, 2)));
    // What a copy killed half way would leave: cleared even when no copy is made.
    fixture::writeFiles(QDir(keeper.copiesFolder()).filePath(".неполная 2026-12-01 18-00"),
                        fixture::registerFiles(1));
    keeper.checkDay(); // a new day, nothing changed
    keeper.waitForCopies();
    QCOMPARE(fixture::folderNames(keeper.copiesFolder()), QStringList{"2026-12-01 09-30"});
    clock.set(morningOf(QDate(2026, 12, 2)).addSecs(3600));
    dir.write(QStringLiteral("color.dat"), QByteArray(20, 'c'));
    keeper.checkDay(); // changed, but today's check was made
    keeper.waitForCopies();
    QCOMPARE(copyNames(keeper.copiesFolder()).size(), 1);
    clock.set(morningOf(QDate(2026, 12, 3)));
    keeper.checkDay();
    keeper.waitForCopies();
    QCOMPARE(copyNames(keeper.copiesFolder()),
             (QStringList{"2026-12-01 09-30", "2026-12-03 09-30"}));
    QCOMPARE(fixture::readFiles(QDir(keeper.copiesFolder()).filePath("2026-12-03 09-30")),
             fixture::readFiles(dir.path()));
}

void TestBackupKeeper::copyAskedForIsAlwaysTold() {
    WorkDir dir;
    RecordingDialogs dialogs;
    FakeClock clock;
    fixture::writeFiles(dir.path(), fixture::registerFiles(3));
    BackupKeeper keeper;
    keeper.start(true);
    keeper.waitForCopies();
    keeper.copyNow(true);
    keeper.waitForCopies();
    dir.write(QStringLiteral("garant.dat"), "new terms\r\n");
    clock.set(clock.now().addSecs(120));
    keeper.copyNow(true);
    keeper.waitForCopies();
    QCOMPARE(dialogs.messages(), (QStringList{"Файлы базы не менялись после последней копии.",
                                              "Копия сделана."}));
    QCOMPARE(copyNames(keeper.copiesFolder()), QStringList{"2026-12-22 10-32"});
}

void TestBackupKeeper::daysOnTheClock_data() {
    QTest::addColumn<QDate>("first");
    QTest::addColumn<int>("days");
    QTest::newRow("a week") << QDate(2026, 12, 22) << 7;
    QTest::newRow("ten days over a new year") << QDate(2026, 12, 27) << 10;
    QTest::newRow("a year") << QDate(2026, 1, 1) << 365;
}

// The program running day after day, each day with a change to the register.
void TestBackupKeeper::daysOnTheClock() {
    QFETCH(QDate, first);
    QFETCH(int, days);
    WorkDir dir;
    RecordingDialogs dialogs;
    FakeClock clock(morningOf(first));
    fixture::writeFiles(dir.path(), fixture::registerFiles(2));
    BackupKeeper keeper;
    keeper.start(true);
    keeper.waitForCopies();
    const QDate last = first.addDays(days - 1);
    for (QDate day = first.addDays(1); day <= last; day = day.addDays(1)) {
        dir.write(QStringLiteral("kvit.dat"), day.toString(Qt::ISODate).toLatin1() + "\r\n");
        clock.set(morningOf(day));
        keeper.checkDay();
        keeper.waitForCopies();
    }
    QCOMPARE(copyNames(keeper.copiesFolder()), expectedAfterDailyCopies(first, last));
    QCOMPARE(dialogs.calls, QStringList());
}

void TestBackupKeeper::secondPlaceGetsEveryCopy() {
    WorkDir dir;
    RecordingDialogs dialogs;
    FakeClock clock;
    fixture::writeFiles(dir.path(), fixture::registerFiles(4));
    const QString stick = dir.file(QStringLiteral("stick"));
    QDir().mkpath(stick);
    {
        BackupKeeper keeper;
        QVERIFY(keeper.setSecondPlaceFolder(stick));
    }
    BackupKeeper keeper; // the place is read back from its file beside the register
    QCOMPARE(keeper.secondPlace().folder, stick);
    keeper.start(true);
    keeper.waitForCopies();
    QCOMPARE(copyNames(stick), QStringList{"2026-12-22 10-30"});
    QCOMPARE(fixture::readFiles(QDir(stick).filePath("2026-12-22 10-30")),
             fixture::readFiles(dir.path()));
    QCOMPARE(dialogs.calls, QStringList());
}

void TestBackupKeeper::missingSecondPlaceIsToldOnceADay() {
    WorkDir dir;
    RecordingDialogs dialogs;
    FakeClock clock(morningOf(QDate(2026, 12, 22)));
    fixture::writeFiles(dir.path(), fixture::registerFiles(4));
    const QString stick = dir.file(QStringLiteral("stick"));
    const QString told = QStringLiteral("Второе место для резервных копий недоступно: %1. "
                                        "Копии делаются только в папке базы.")
                             .arg(QDir::toNativeSeparators(stick));
    {
        BackupKeeper keeper;
        QVERIFY(keeper.setSecondPlaceFolder(stick));
        keeper.start(true);
        keeper.waitForCopies();
        QCOMPARE(copyNames(keeper.copiesFolder()).size(),
                 1); // the copy beside the register is made
        dir.write(QStringLiteral("kvit.dat"), "1\r\n");
        clock.set(morningOf(QDate(2026, 12, 22)).addSecs(60));
        keeper.copyNow();
        keeper.waitForCopies();
        QCOMPARE(copyNames(keeper.copiesFolder()), QStringList{"2026-12-22 09-31"});
    }
    QCOMPARE(dialogs.messages(), QStringList{told});
    { // started again the same day: already told
        BackupKeeper keeper;
        dir.write(QStringLiteral("kvit.dat"), "2\r\n");
        keeper.start(true);
        keeper.waitForCopies();
    }
    QCOMPARE(dialogs.messages(), QStringList{told});
    clock.set(morningOf(QDate(2026, 12, 23)));
    {
        BackupKeeper keeper;
        keeper.start(true);
        keeper.waitForCopies();
    }
    QCOMPARE(dialogs.messages(), (QStringList{told, told}));
}

QTEST_GUILESS_MAIN(TestBackupKeeper)
#include "tst_backup_keeper.moc"
