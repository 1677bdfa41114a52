// The journal entry's codec, and what an entry found at start-up asks of the register as the
// crash left it.
#include "register/register_journal.h"

#include <QtTest>

using namespace registerjournal;
using registerfile::RecordSize;

namespace {
QByteArray record(char fill) {
    return QByteArray(RecordSize, fill);
}

// The index counts from 0, so rewriteOfRecord(2) stands for the third record, which starts at 2 *
// RecordSize. The 'n' bytes are the record to be written and the 'o' bytes what stood there
// before.
Entry rewriteOfRecord(int index) {
    return {Step::Rewrite, qint64(index) * RecordSize, record('n'), record('o')};
}

// The offset is the end of a register of that many whole records. Nothing stood there before, so
// the old half of the entry is zeros.
Entry appendAt(int records) {
    return {Step::Append, qint64(records) * RecordSize, record('n'), QByteArray(RecordSize, '\0')};
}
} // namespace

class RegisterJournalTest : public QObject {
    Q_OBJECT
private slots:
    void entryRoundTrips();
    void damagedEntryIsDiscarded_data();
    void damagedEntryIsDiscarded();
    void repairFitsWhatTheCrashLeft_data();
    void repairFitsWhatTheCrashLeft();
};

void RegisterJournalTest::entryRoundTrips() {
    for (const Entry& entry : {rewriteOfRecord(3), appendAt(7)}) {
        const QByteArray bytes = encodeEntry(entry);
        QCOMPARE(bytes.size(), EntrySize);
        // The comparison is with a filled optional, so an entry that fails to decode fails here
        // just as one with a changed field does.
        QCOMPARE(decodeEntry(bytes), std::optional<Entry>(entry));
    }
}

void RegisterJournalTest::damagedEntryIsDiscarded_data() {
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray whole = encodeEntry(rewriteOfRecord(2));
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("cut short by one byte") << whole.chopped(1);
    QTest::newRow("cut short in the record") << whole.left(600);
    QTest::newRow("a byte more") << whole + 'x';
    QByteArray flipped = whole;
    // One flipped bit leaves the length at EntrySize, so this row passes only if decoding checks
    // the contents as well as the size.
    flipped[700] = char(flipped[700] ^ 1);
    QTest::newRow("a record byte changed") << flipped;
    QByteArray otherStep = whole;
    otherStep[4] = 'X';
    QTest::newRow("unknown step") << otherStep;
    QByteArray zeros(EntrySize, '\0');
    QTest::newRow("zeros") << zeros;
}

void RegisterJournalTest::damagedEntryIsDiscarded() {
    QFETCH(QByteArray, bytes);
    QVERIFY(!decodeEntry(bytes));
}

void RegisterJournalTest::repairFitsWhatTheCrashLeft_data() {
    QTest::addColumn<int>("step");
    QTest::addColumn<qint64>("registerSize");
    QTest::addColumn<QByteArray>("found");
    QTest::addColumn<int>("repair");
    const qint64 four = 4 * RecordSize;
    const int rewrite = int(Step::Rewrite), append = int(Step::Append);
    QByteArray torn = record('o');
    // The first 512 bytes are new and the rest old, as when a write stops part way through the
    // record.
    torn.replace(0, 512, QByteArray(512, 'n'));
    QByteArray later = record('o');
    // This record is neither the old nor the new one nor a mix of both, so something wrote it
    // after the entry was made. Writing the entry's record over it would lose that later change,
    // hence Repair::None below.
    later[100] = 'z';
    QTest::newRow("rewrite not begun")
        << rewrite << four << record('o') << int(Repair::WriteRecord);
    QTest::newRow("rewrite torn") << rewrite << four << torn << int(Repair::WriteRecord);
    QTest::newRow("rewrite complete") << rewrite << four << record('n') << int(Repair::None);
    QTest::newRow("record changed since") << rewrite << four << later << int(Repair::None);
    QTest::newRow("register shorter than the record")
        << rewrite << 2 * qint64(RecordSize) << QByteArray() << int(Repair::None);
    QTest::newRow("append not begun") << append << four << QByteArray() << int(Repair::None);
    // The entry's offset is 4 * RecordSize and the file runs 500 bytes past it. That is less than
    // one record, so the tail has to be cut off at the offset.
    QTest::newRow("append cut short")
        << append << four + 500 << QByteArray() << int(Repair::CutAtOffset);
    QTest::newRow("append of one byte")
        << append << four + 1 << QByteArray() << int(Repair::CutAtOffset);
    QTest::newRow("append complete")
        << append << four + RecordSize << QByteArray() << int(Repair::None);
    QTest::newRow("register replaced whole since, shorter")
        << append << 2 * qint64(RecordSize) << QByteArray() << int(Repair::None);
    // Nine records reach further past the offset than the single record an append adds, so the
    // file isn't the one the entry describes and must be left alone.
    QTest::newRow("register replaced whole since, longer")
        << append << 9 * qint64(RecordSize) << QByteArray() << int(Repair::None);
}

void RegisterJournalTest::repairFitsWhatTheCrashLeft() {
    QFETCH(int, step);
    QFETCH(qint64, registerSize);
    QFETCH(QByteArray, found);
    QFETCH(int, repair);
    // The entries are fixed and the rows vary only the register around them: the rewrite covers
    // the third record, the append starts after the fourth.
    const Entry entry = Step(step) == Step::Append ? appendAt(4) : rewriteOfRecord(2);
    QCOMPARE(int(repairFor(entry, registerSize, found)), repair);
}

QTEST_GUILESS_MAIN(RegisterJournalTest)
#include "tst_register_journal.moc"
