// The main window's saves through the register file store: what each kind of change leaves
// in "base.dat", when the whole register is written instead of one record, and what a start
// makes of a change a crash interrupted.
#include "register/main_window.h"
#include "register/register_journal.h"

#include "tests/proof/sample_register.h"
#include "tests/support/recording_dialogs.h"
#include "tests/support/unprivileged.h"
#include "tests/support/work_dir.h"

#include <QDir>
#include <QLineEdit>
#include <QtTest>
#include <memory>

using registerfile::NextReceiptNoOffset;
using registerfile::RecordSize;
using namespace registerjournal;

namespace {
const QString OpenFailed = QStringLiteral("Ошибка при открытии базы.");
const QString SaveFailed = QStringLiteral("Ошибка при сохраниении базы");
const QString Register = QStringLiteral("base.dat");
const QString Journal = QStringLiteral("base.dat.journal");

// A window started over the sample register of `receipts`, saved whole.
std::unique_ptr<MainWindow> startedOver(const WorkDir& dir, int receipts) {
    dir.write(Register, sample::registerBytes(receipts));
    // The window reads base.dat while it is being constructed, so the file has to be written
    // first.
    return std::make_unique<MainWindow>();
}

// Enters the next sample receipt as the window would hold it when a new one is saved. The row is
// taken before the count goes up: over three receipts it fills row 4, then RecordCount becomes 4
// and NextReceiptNo 5. Both counters must be raised before the save, because the record carries
// the next number.
void addSampleReceipt(MainWindow& form) {
    const int row = form.RecordCount + 1;
    const auto cells = sample::receipt(row);
    for (int c = 0; c < ColumnCount; ++c)
        form.setCell(c, row, cells[c]);
    ++form.RecordCount;
    ++form.NextReceiptNo;
    form.saveNewReceipt(row);
}

// Rows count from 1, so row 2 is the RecordSize bytes starting at RecordSize. A row past the end
// of the file gives an empty array.
QByteArray recordOf(const QByteArray& file, int row) {
    return file.mid((row - 1) * RecordSize, RecordSize);
}

// Whether the file is the whole save of the sample register of `receipts`, the next receipt
// number of the records before the last aside.
bool holdsSample(const QByteArray& file, int receipts) {
    const QByteArray whole = sample::registerBytes(receipts);
    if (file.size() != whole.size())
        return false;
    for (int row = 1; row <= receipts; ++row) {
        // An append leaves the older records with the next number they were saved with, while a
        // whole save puts the newest one in all of them. For five receipts, rows 1 to 4 are
        // therefore compared only up to NextReceiptNoOffset and row 5 in full.
        const int compared = row == receipts ? RecordSize : NextReceiptNoOffset;
        if (recordOf(file, row).left(compared) != recordOf(whole, row).left(compared))
            return false;
    }
    return true;
}
} // namespace

// Each test works in its own directory and records the dialogs instead of showing them, so a
// silent save can be told from one that reported an error. The results are checked in the bytes of
// the file, and in several tests also through a second window started over them.
class RegisterStoreTest : public QObject {
    Q_OBJECT
private slots:
    void newReceiptIsAppendedLeavingTheOlderRecords();
    void changedReceiptIsRewrittenInPlace();
    void newSettingsOrCurrencyWriteEveryRecord_data();
    void newSettingsOrCurrencyWriteEveryRecord();
    void registerWrittenByAnotherProgramIsReplacedWholeOnce();
    void fileChangedBehindTheProgramIsReplacedWhole();
    void failedSaveIsFollowedByAWholeSave();
    void recordSaveIntoReadOnlyDirectoryReportsAndKeepsTheFile_data();
    void recordSaveIntoReadOnlyDirectoryReportsAndKeepsTheFile();
    void startFinishesOrUndoesAnInterruptedChange_data();
    void startFinishesOrUndoesAnInterruptedChange();
    void partRecordWithoutJournalIsStillADamagedRegister();
};

void RegisterStoreTest::newReceiptIsAppendedLeavingTheOlderRecords() {
    WorkDir dir;
    RecordingDialogs ui;
    auto form = startedOver(dir, 3);
    const QByteArray before = dir.read(Register);
    addSampleReceipt(*form);
    addSampleReceipt(*form);
    QVERIFY2(ui.calls.isEmpty(), qPrintable(ui.calls.join('|')));
    const QByteArray after = dir.read(Register);
    QCOMPARE(after.left(before.size()), before); // not even the next receipt number changed
    QVERIFY(holdsSample(after, 5));
    // A finished save must leave no entry that decodes, or the next start would take the change
    // for an interrupted one.
    QVERIFY(!decodeEntry(dir.read(Journal)));
    MainWindow restarted;
    QVERIFY(sample::holds(restarted, 5));
}

void RegisterStoreTest::changedReceiptIsRewrittenInPlace() {
    WorkDir dir;
    RecordingDialogs ui;
    auto form = startedOver(dir, 4);
    const QByteArray before = dir.read(Register);
    // Two rows that aren't neighbours are edited, so records 1 and 3 show that neither save
    // touched the bytes before, between or after its own record.
    form->setCell(ColWorksDone, 2, QStringLiteral("Замена микрофона"));
    form->saveReceipt(2);
    form->setCell(ColReceiptPrinted, 4, QStringLiteral("-"));
    form->saveReceipt(4);
    QVERIFY2(ui.calls.isEmpty(), qPrintable(ui.calls.join('|')));
    const QByteArray after = dir.read(Register);
    QCOMPARE(after.size(), before.size());
    for (const int row : {1, 3})
        QCOMPARE(recordOf(after, row), recordOf(before, row));
    auto cells = sample::receipt(2);
    cells[ColWorksDone] = QStringLiteral("Замена микрофона");
    // The rewritten record carries the settings of the whole four-receipt register, not those of a
    // register ending at receipt 2.
    QCOMPARE(recordOf(after, 2), encodeReceiptRecord(ReceiptRecord{cells, sample::settings(4)}));
    MainWindow restarted;
    QCOMPARE(restarted.cell(ColWorksDone, 2), QStringLiteral("Замена микрофона"));
    QCOMPARE(restarted.cell(ColReceiptPrinted, 4), QStringLiteral("-"));
    QCOMPARE(restarted.NextReceiptNo, 5);
}

void RegisterStoreTest::newSettingsOrCurrencyWriteEveryRecord_data() {
    QTest::addColumn<bool>("newReceipt");
    QTest::addColumn<bool>("currencyBox");
    QTest::newRow("edit, new firm data") << false << false;
    QTest::newRow("edit, currency box changed") << false << true;
    QTest::newRow("new receipt, new firm data") << true << false;
    QTest::newRow("new receipt, currency box changed") << true << true;
}

// Every record carries the settings: when they differ from the file's, a record-level save
// would leave records with the old ones, so the whole register is written.
void RegisterStoreTest::newSettingsOrCurrencyWriteEveryRecord() {
    QFETCH(bool, newReceipt);
    QFETCH(bool, currencyBox);
    WorkDir dir;
    RecordingDialogs ui;
    auto form = startedOver(dir, 3);
    QLineEdit currencyField(QStringLiteral("руб."));
    // The window takes the currency from this field when it saves, so changing the text is enough
    // to make the settings differ from the file's.
    form->attached.currencyField = &currencyField;
    if (currencyBox)
        currencyField.setText(QStringLiteral("грн"));
    else
        form->FirmInfo = QStringLiteral("ИП Сидоров");
    if (newReceipt) {
        addSampleReceipt(*form);
    } else {
        // Only the first row is edited, yet the loop below expects the new setting in the other
        // records too.
        form->setCell(ColCost, 1, QStringLiteral("300"));
        form->saveReceipt(1);
    }
    const QByteArray after = dir.read(Register);
    QCOMPARE(after.size(), (newReceipt ? 4 : 3) * RecordSize);
    // The row count comes from the file itself, whose size was checked just above: 3 records after
    // an edit, 4 after a new receipt.
    for (int row = 1; row * RecordSize <= after.size(); ++row) {
        const RegisterSettings s = decodeReceiptRecord(recordOf(after, row)).settings;
        QCOMPARE(currencyBox ? s.currency : s.firmInfo,
                 currencyBox ? QStringLiteral("грн") : QStringLiteral("ИП Сидоров"));
        // The sample register of three receipts has 4 as its next number, and a new receipt raises
        // it to 5. A plain append would have left 4 in the first three records.
        QCOMPARE(s.nextReceiptNo, newReceipt ? 5 : 4); // a whole save: the same in each
    }
    // The field is declared after the window and so is destroyed before it. Clearing the pointer
    // keeps the window from holding the address of a dead control.
    form->attached.currencyField = nullptr;
}

// Junk after the texts and settings that differ between records: what a whole save would not
// write. The first change stores the whole table, so that from then on the file is what a
// whole save writes.
void RegisterStoreTest::registerWrittenByAnotherProgramIsReplacedWholeOnce() {
    WorkDir dir;
    QByteArray file = sample::registerBytes(3);
    file[51 + 40] = 'j'; // after the client's name of the first record
    dir.write(Register, file);
    RecordingDialogs ui;
    MainWindow form;
    // The stray byte doesn't make the register a damaged one: it is read without a message, and
    // only the way it is next saved changes.
    QVERIFY(ui.calls.isEmpty());
    form.setCell(ColCost, 3, QStringLiteral("250"));
    form.saveReceipt(3);
    auto cells = sample::receipt(3);
    cells[ColCost] = QStringLiteral("250");
    // The expected file is built from clean sample bytes, so it lacks the stray byte of record 1
    // although only record 3 was edited.
    QByteArray whole = sample::registerBytes(3);
    whole.replace(2 * RecordSize, RecordSize,
                  encodeReceiptRecord(ReceiptRecord{cells, sample::settings(3)}));
    QCOMPARE(dir.read(Register), whole);
    addSampleReceipt(form);
    // This tells an append from a second whole save. A whole save would have changed the next
    // number in the first three records from 4 to 5, and the file would no longer start with the
    // same bytes.
    QVERIFY(dir.read(Register).startsWith(whole)); // now appended
}

void RegisterStoreTest::fileChangedBehindTheProgramIsReplacedWhole() {
    WorkDir dir;
    RecordingDialogs ui;
    auto form = startedOver(dir, 4);
    // The window still holds four receipts while the file now has two. Record 4 would belong at 3
    // * RecordSize, past the end of the file, so writing that record alone would leave a gap.
    dir.write(Register, sample::registerBytes(2));
    form->setCell(ColCost, 4, QStringLiteral("250"));
    form->saveReceipt(4);
    QVERIFY(ui.calls.isEmpty());
    const QByteArray after = dir.read(Register);
    QCOMPARE(after.size(), 4 * RecordSize);
    QCOMPARE(decodeReceiptRecord(recordOf(after, 4)).cells[ColCost], QStringLiteral("250"));
    // The third record was missing from the swapped file, so it can only have come from the
    // window's table.
    QCOMPARE(after.left(3 * RecordSize), sample::registerBytes(4).left(3 * RecordSize));
}

void RegisterStoreTest::failedSaveIsFollowedByAWholeSave() {
    WorkDir dir;
    RecordingDialogs ui;
    auto form = startedOver(dir, 3);
    const QByteArray before = dir.read(Register);
    // Nobody may write the file now, but others may still read it, which the unprivileged user of
    // the block below relies on.
    QFile::setPermissions(dir.file(Register), QFile::ReadOwner | QFile::ReadOther);
    {
        // Root ignores permission bits, so the save has to run as another user. The block ends
        // that before the checks and the next change of permissions.
        Unprivileged nobody;
        if (!nobody.active())
            QSKIP("running as root and the effective user cannot be changed");
        form->setCell(ColCost, 2, QStringLiteral("111"));
        form->saveReceipt(2);
    }
    QCOMPARE(ui.messages(), QStringList{SaveFailed});
    QCOMPARE(dir.read(Register), before);
    QFile::setPermissions(dir.file(Register), QFile::ReadOwner | QFile::WriteOwner);
    // The edit that failed reaches the file with the next change, of another row.
    ui.calls.clear();
    // Another row is edited on purpose. Had the window forgotten the failure, it would write
    // record 3 alone, and the 111 of row 2 would exist only in memory and be gone after a restart.
    form->setCell(ColCost, 3, QStringLiteral("333"));
    form->saveReceipt(3);
    QVERIFY(ui.calls.isEmpty());
    MainWindow restarted;
    QCOMPARE(restarted.cell(ColCost, 2), QStringLiteral("111"));
    QCOMPARE(restarted.cell(ColCost, 3), QStringLiteral("333"));
}

void RegisterStoreTest::recordSaveIntoReadOnlyDirectoryReportsAndKeepsTheFile_data() {
    QTest::addColumn<bool>("newReceipt");
    QTest::newRow("new receipt") << true;
    QTest::newRow("edit") << false;
}

void RegisterStoreTest::recordSaveIntoReadOnlyDirectoryReportsAndKeepsTheFile() {
    QFETCH(bool, newReceipt);
    WorkDir dir;
    RecordingDialogs ui;
    auto form = startedOver(dir, 3);
    const QByteArray before = dir.read(Register);
    QFile::setPermissions(dir.file(Register), QFile::ReadOwner | QFile::ReadOther);
    // Without write permission on the directory no new file can be created in it either, be it a
    // journal or a replacement register. The execute bits stay, as without them the files inside
    // couldn't be reached at all.
    QFile::setPermissions(dir.path(),
                          QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    {
        Unprivileged nobody;
        if (!nobody.active())
            QSKIP("running as root and the effective user cannot be changed");
        if (newReceipt) {
            addSampleReceipt(*form);
        } else {
            form->setCell(ColCost, 2, QStringLiteral("111"));
            form->saveReceipt(2);
        }
    }
    // The directory gets its write permission back first, because files can't be removed from it
    // without that.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(ui.messages(), QStringList{SaveFailed});
    QCOMPARE(dir.read(Register), before);
    // The failed save must not leave a journal or a half-made file beside the register.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{Register});
}

void RegisterStoreTest::startFinishesOrUndoesAnInterruptedChange_data() {
    QTest::addColumn<QByteArray>("file");    // base.dat as the crash left it
    QTest::addColumn<QByteArray>("journal"); // base.dat.journal as the crash left it
    QTest::addColumn<int>("receipts");       // the sample register the start must read
    QTest::addColumn<QByteArray>("edited");  // record 2 as it must then be (empty: as saved)
    const QByteArray three = sample::registerBytes(3);
    const QByteArray fourth =
        encodeReceiptRecord(ReceiptRecord{sample::receipt(4), sample::settings(4)});
    // The entry describes the fourth record going in after three, so its offset is 3 * RecordSize
    // and it has no old bytes to name.
    const QByteArray appendEntry =
        encodeEntry({Step::Append, 3 * RecordSize, fourth, QByteArray(RecordSize, '\0')});
    // The 700 bytes after the third record are less than a record, so the start cuts them off and
    // three receipts remain.
    QTest::newRow("append cut short")
        << three + fourth.left(700) << appendEntry << 3 << QByteArray();
    // The record is all there and only the wiping of the entry was missed. The start must keep the
    // fourth receipt instead of cutting it off or adding it twice.
    QTest::newRow("append complete, entry not wiped")
        << three + fourth << appendEntry << 4 << QByteArray();
    // With only its first 900 bytes the entry doesn't decode, so the part record counts as damage.
    // The -1 marks a register that the start must refuse.
    QTest::newRow("append cut short, entry damaged")
        << three + fourth.left(700) << appendEntry.left(900) << -1 << QByteArray();

    auto cells = sample::receipt(2);
    cells[ColWorksDone] = QStringLiteral("Замена кнопки");
    const QByteArray edited = encodeReceiptRecord(ReceiptRecord{cells, sample::settings(3)});
    const QByteArray old = three.mid(RecordSize, RecordSize);
    const QByteArray rewriteEntry = encodeEntry({Step::Rewrite, RecordSize, edited, old});
    QByteArray torn = three;
    // Record 2 gets the first 512 bytes of the edited version and keeps the rest of the old one.
    // The entry holds the complete new record, so the start can finish the change whichever part
    // was written.
    torn.replace(RecordSize, 512, edited.left(512));
    QTest::newRow("rewrite not begun") << three << rewriteEntry << 3 << edited;
    QTest::newRow("rewrite torn") << torn << rewriteEntry << 3 << edited;
    QByteArray damaged = rewriteEntry;
    // One changed bit makes the entry useless. The register was not touched yet, so it is read
    // with record 2 as it was saved before.
    damaged[2000] = char(damaged[2000] ^ 0x40);
    QTest::newRow("rewrite entry damaged") << three << damaged << 3 << QByteArray();
    QByteArray wiped = rewriteEntry;
    // Zeros over the first 8 bytes are enough to cancel an entry, even though the edited record is
    // still in it. Were it obeyed, record 2 would come out edited.
    wiped.replace(0, 8, QByteArray(8, '\0'));
    QTest::newRow("rewrite entry wiped") << three << wiped << 3 << QByteArray();
}

void RegisterStoreTest::startFinishesOrUndoesAnInterruptedChange() {
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, journal);
    QFETCH(int, receipts);
    QFETCH(QByteArray, edited);
    WorkDir dir;
    dir.write(Register, file);
    dir.write(Journal, journal);
    RecordingDialogs ui;
    MainWindow form;
    // The start leaves the journal empty whatever it found there: an entry carried out, one with
    // nothing left to do, or a damaged one.
    QCOMPARE(dir.read(Journal), QByteArray());
    if (receipts < 0) { // no entry says the part record is the program's own
        QCOMPARE(ui.messages(), QStringList{OpenFailed});
        // The refused register is kept whole under the backup name, the part record included.
        QCOMPARE(dir.read(QStringLiteral("base.dat.bak")), file);
        return;
    }
    QVERIFY2(ui.calls.isEmpty(), qPrintable(ui.calls.join('|')));
    QCOMPARE(form.RecordCount, receipts);
    const QByteArray now = dir.read(Register);
    QCOMPARE(now.size(), receipts * RecordSize);
    if (edited.isEmpty()) {
        QVERIFY(holdsSample(now, receipts));
        QVERIFY(sample::holds(form, receipts));
    } else {
        // The bytes and the table are both checked, because the repair has to be done before the
        // register is read: otherwise the file would be right and the window would show the old
        // text.
        QCOMPARE(recordOf(now, 2), edited);
        QCOMPARE(form.cell(ColWorksDone, 2), QStringLiteral("Замена кнопки"));
    }
}

void RegisterStoreTest::partRecordWithoutJournalIsStillADamagedRegister() {
    WorkDir dir;
    const QByteArray file = sample::registerBytes(2) + QByteArray(300, 'x');
    dir.write(Register, file);
    RecordingDialogs ui;
    MainWindow form;
    QCOMPARE(ui.messages(), QStringList{OpenFailed});
    // Without an entry the 300 extra bytes can't be put down to an interrupted append. They are
    // reported and kept in the backup, not silently cut off.
    QCOMPARE(dir.read(QStringLiteral("base.dat.bak")), file);
}

// The tests create widgets, which need a QApplication, so the GUI form of the main function is
// used.
QTEST_MAIN(RegisterStoreTest)
#include "tst_register_store.moc"
