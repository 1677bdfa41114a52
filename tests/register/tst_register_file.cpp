/*
 * Checks the register file from two sides: the record codec on bytes in memory, then MainWindow
 * loading and saving a real base.dat. handMadeRecord builds files without the codec, so the codec
 * is not measured against itself. A form loads in its constructor from the current directory, so
 * the file and the RecordingDialogs must be there before it, or the start-up message would be
 * missed. The tests then change cells, call saveRegister and compare the bytes on disk, the
 * backups and the messages.
 */
#include "register/main_window.h"
#include "register/register_file.h"

#include "platform/codepage1251.h"

#include "tests/support/failing_device.h"
#include "tests/support/recording_dialogs.h"
#include "tests/support/small_tmpfs.h"
#include "tests/support/unprivileged.h"
#include "tests/support/work_dir.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QtEndian>
#include <QtTest>

namespace {
// Both texts are compared letter for letter with the recorded messages, so they must stay equal to
// what the form shows.
const QString OpenFailed = QStringLiteral("Ошибка при открытии базы.");
const QString SaveFailed = QStringLiteral("Ошибка при сохраниении базы");

// The record layout written out by hand, independently of the codec under test: the field
// offsets in file order, then what each holds.
constexpr int Offsets[22] = {0,   51,  102, 153, 204, 255, 306, 357, 408, 459,  510,
                             561, 612, 663, 714, 765, 816, 867, 918, 969, 1020, 1071};

// Builds one 51-byte field: a length byte, the text, then filler. "35123" gives the byte 5, five
// digits and 45 fillers. The text may have at most 50 bytes; a longer one would make the field
// grow and shift every field after it.
QByteArray field(const QByteArray& text, char filler = '\0') {
    QByteArray f(51, filler);
    f[0] = static_cast<char>(text.size());
    f.replace(1, text.size(), text);
    return f;
}

// A record as another program would write it: texts already in Windows-1251, junk after the
// texts, filler bytes set.
QByteArray handMadeRecord(const QList<QByteArray>& texts, qint32 next, char junk = 'j') {
    QByteArray record;
    for (int i = 0; i < 22; ++i) {
        // Ties the hand-written offsets to the bytes really laid down: field 3 must start at 3 *
        // 51 = 153.
        Q_ASSERT(record.size() == Offsets[i]);
        // A text missing from the list becomes a field of length 0 followed by 50 junk bytes, so a
        // reader that ignored the length would show the junk.
        record += field(i < texts.size() ? texts[i] : QByteArray(), junk);
    }
    // The fields end at 22 * 51 = 1122. These two bytes bring the next receipt number to 1124 and
    // the record to 1128 bytes. The codec writes zeros here, so other values show that a reader
    // does not depend on them.
    record += "\x7F\x7F";
    char number[4];
    // The number is little-endian in the file, whatever the byte order of the machine running the
    // test.
    qToLittleEndian<qint32>(next, number);
    record += QByteArray(number, 4);
    return record;
}

// File order of the 22 fields: columns 0..14, firm, master, contacts, column 15, title,
// column 16, currency.
QList<QByteArray> receiptTexts(const QByteArray& number, const QByteArray& firm = "Firm",
                               const QByteArray& currency = "\xF0\xF3\xE1") {
    // The escaped bytes are Windows-1251 texts; the load test expects client, kit, warranty and
    // currency back as Иванов, ТА, 6 мес and руб. Only number, firm and currency can be varied,
    // which is enough to tell records and their settings apart.
    return {number,
            "\xC8\xE2\xE0\xED\xEE\xE2",
            "-",
            "Nokia 3310",
            "35123",
            "",
            "\xED\xE5 \xE2\xEA\xEB",
            "01.02.2009",
            "500",
            "",
            "-",
            "\xD2\xC0",
            "",
            "",
            "+",
            firm,
            "Master",
            "tel",
            "6 \xEC\xE5\xF1",
            "RECEIPT",
            "works",
            currency};
}

ReceiptRecord sampleRecord() {
    ReceiptRecord r;
    // Each column gets its own text, so two swapped columns cannot compare equal, and the Cyrillic
    // letter makes the code page count.
    for (int c = 0; c < ColumnCount; ++c)
        r.cells[c] = QStringLiteral("к%1").arg(c);
    r.settings = {QStringLiteral("Фирма"),     QStringLiteral("Мастер"), QStringLiteral("т. 1"),
                  QStringLiteral("КВИТАНЦИЯ"), QStringLiteral("руб"),    42};
    return r;
}

void fillRow(MainWindow& form, int row, const QString& number) {
    for (int c = 0; c < ColumnCount; ++c)
        form.setCell(c, row, QStringLiteral("r%1c%2").arg(row).arg(c));
    // Must follow the loop, which writes this column too. The number decides whether a save takes
    // the row at all: an empty one ends the register.
    form.setCell(ColReceiptNo, row, number);
}

// Sorted by name, so that the list can be compared whole with the expected names.
QStringList backups(const WorkDir& dir) {
    return QDir(dir.path()).entryList({"base.dat.bak*"}, QDir::Files, QDir::Name);
}
} // namespace

class RegisterFileTest : public QObject {
    Q_OBJECT
private slots:
    // the record
    void fieldsLieAtTheirOffsets();
    void textsAreCutTo50Characters_data();
    void textsAreCutTo50Characters();
    void storedLengthAbove50IsReadAs50();
    void recordRoundTrips();
    void readingStopsAtARecordCutShort();
    void readingStopsAtAReadError();
    void writingFailsOnAShortWrite();
    // Open and Save
    void handMadeRegisterLoadsAndSavesBackFieldForField();
    void lastRecordsSettingsWin();
    void storedNextNumberZeroIsReadAsOne();
    void emptyFileLoadsAsAnEmptyRegister();
    void emptyTableIsSavedAsAnEmptyFile();
    void saveStopsAtTheFirstEmptyReceiptNumber();
    void saveTakesTheCurrencyFromTheCurrencyField();
    void saveWithNoReceiptLeavesTheCurrency();
    void longCellKeepsItsTextUntilRestart();
    void partWayLoadShowsWhatWasRead_data();
    void partWayLoadShowsWhatWasRead();
    void partWayLoadNeverRepeatsAReceiptNumber();
    void emptyReceiptNumberKeepsTheRegisterAside_data();
    void emptyReceiptNumberKeepsTheRegisterAside();
    void unreadRegisterIsKeptBeforeAnySave_data();
    void unreadRegisterIsKeptBeforeAnySave();
    void backupNameIsNeverReused();
    void missingRegisterMakesNoBackup();
    void registerThatCannotBeReadIsMovedAside();
    void saveIntoReadOnlyDirectoryReportsAndKeepsTheFile();
    void saveOnAFullDiskReportsAndKeepsTheFile();
};

void RegisterFileTest::fieldsLieAtTheirOffsets() {
    ReceiptRecord r = sampleRecord();
    const QByteArray bytes = encodeReceiptRecord(r);
    QCOMPARE(bytes.size(), 1128);
    // Maps each field in file order to its source: 0 and up is a column, a negative number -n is
    // settings[n - 1]. Field 19 holds -4, so it is settings[3], the receipt title. The settings
    // lie between the columns, so a plain loop over the columns would not match the file.
    const int columnAt[22] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10,
                              11, 12, 13, 14, -1, -2, -3, 15, -4, 16, -5};
    const QString settings[5] = {r.settings.firmInfo, r.settings.masterName,
                                 r.settings.masterContacts, r.settings.receiptTitle,
                                 r.settings.currency};
    for (int i = 0; i < 22; ++i) {
        const QString text = columnAt[i] >= 0 ? r.cells[columnAt[i]] : settings[-columnAt[i] - 1];
        const QByteArray stored =
            bytes.mid(Offsets[i] + 1, static_cast<unsigned char>(bytes[Offsets[i]]));
        // The stored text is compared as bytes, and the message names the offset, since a bare
        // failure inside the loop would not tell which field is wrong.
        QVERIFY2(stored == cp1251::encode(text),
                 qPrintable(QStringLiteral("field at %1").arg(Offsets[i])));
    }
    QCOMPARE(bytes.mid(1122, 2), QByteArray(2, '\0'));
    QCOMPARE(qFromLittleEndian<qint32>(bytes.constData() + 1124), 42);
}

void RegisterFileTest::textsAreCutTo50Characters_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("stored");
    // Windows-1251 takes one byte a character, so 50 Cyrillic letters just fill the field.
    QTest::newRow("50 stay") << QString(50, QChar(0x0416)) << QByteArray(50, '\xC6');
    QTest::newRow("51 cut") << QString(51, QLatin1Char('a')) << QByteArray(50, 'a');
    QTest::newRow("200 cut") << QString(200, QChar(0x044F)) << QByteArray(50, '\xFF');
    // The emoji takes two QChars but is stored as a single question mark, which leaves room for 49
    // of the 60 letters. Cutting the QString to 50 before encoding would leave only 48.
    QTest::newRow("unmappable counts as one")
        << QStringLiteral("😀") + QString(60, QLatin1Char('b')) << "?" + QByteArray(49, 'b');
}

void RegisterFileTest::textsAreCutTo50Characters() {
    QFETCH(QString, text);
    QFETCH(QByteArray, stored);
    char f[51];
    encodeTextField(text, f);
    QCOMPARE(static_cast<int>(static_cast<unsigned char>(f[0])), stored.size());
    QCOMPARE(QByteArray(f + 1, stored.size()), stored);
    // Compared with the stored bytes and not with the input, because cut or replaced characters
    // cannot come back.
    QCOMPARE(decodeTextField(f), cp1251::decode(stored));
}

void RegisterFileTest::storedLengthAbove50IsReadAs50() {
    QByteArray f(51, 'z');
    // 51 is the first length past the field's room. 200 and 255 are negative where char is signed,
    // so a length read without going through unsigned char would fail here. Reading more than 50
    // would run past the field.
    for (int length : {51, 200, 255}) {
        f[0] = static_cast<char>(length);
        QCOMPARE(decodeTextField(f.constData()), QString(50, QLatin1Char('z')));
    }
}

void RegisterFileTest::recordRoundTrips() {
    const ReceiptRecord r = sampleRecord();
    QCOMPARE(decodeReceiptRecord(encodeReceiptRecord(r)), r);
    ReceiptRecord negative = r;
    // The number is signed and the codec hands it back as it was stored: -7 goes through the bytes
    // F9 FF FF FF.
    negative.settings.nextReceiptNo = -7;
    QCOMPARE(decodeReceiptRecord(encodeReceiptRecord(negative)).settings.nextReceiptNo, -7);
}

void RegisterFileTest::readingStopsAtARecordCutShort() {
    QByteArray bytes = encodeReceiptRecord(sampleRecord());
    bytes += bytes.left(564); // a file of 1.5 records
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    int taken = 0;
    // The half record makes the result false, but the whole one before it is still handed over;
    // the part-way load of the form relies on this.
    QVERIFY(!readRegister(buffer, [&](const ReceiptRecord&) { ++taken; }));
    QCOMPARE(taken, 1);
}

void RegisterFileTest::readingStopsAtAReadError() {
    const QByteArray one = encodeReceiptRecord(sampleRecord());
    // Three whole records are there, but reading fails 100 bytes into the second. The result must
    // be false, as for a file cut short, with the first record delivered.
    FailingDevice device(1128 + 100, one + one + one);
    int taken = 0;
    QVERIFY(!readRegister(device, [&](const ReceiptRecord&) { ++taken; }));
    QCOMPARE(taken, 1);
}

void RegisterFileTest::writingFailsOnAShortWrite() {
    const auto fiveRecords = [](QIODevice& device) {
        int handed = 0;
        // writeRegister asks for records until the callback returns false. The sixth call fills r
        // as well, but its false ends the file, so r is not written and five records come out.
        return writeRegister(device, [&](ReceiptRecord& r) {
            r = sampleRecord();
            return ++handed <= 5;
        });
    };
    // Five records take 5640 bytes. One byte less must fail the whole write, even though the
    // records before the last fit.
    FailingDevice tooSmall(1128 * 5 - 1);
    QVERIFY(!fiveRecords(tooSmall));
    FailingDevice exact(1128 * 5);
    QVERIFY(fiveRecords(exact));
    QCOMPARE(exact.written(), encodeReceiptRecord(sampleRecord()).repeated(5));
}

void RegisterFileTest::handMadeRegisterLoadsAndSavesBackFieldForField() {
    WorkDir dir;
    const QByteArray file =
        handMadeRecord(receiptTexts("1"), 3) + handMadeRecord(receiptTexts("2"), 3);
    // The upper-case name must be found by the form, and the save must replace this file instead
    // of adding a base.dat beside it.
    dir.write("BASE.DAT", file);
    RecordingDialogs ui;
    MainWindow form;
    QVERIFY(ui.messages().isEmpty());
    QCOMPARE(form.RecordCount, 2);
    // The header and two receipts.
    QCOMPARE(form.table().shownRowCount(), 3);
    QCOMPARE(form.cell(ColClient, 1), QStringLiteral("Иванов"));
    QCOMPARE(form.cell(ColKit, 2), QStringLiteral("ТА"));
    QCOMPARE(form.cell(ColWarranty, 1), QStringLiteral("6 мес"));
    QCOMPARE(form.cell(ColWorksDone, 2), QStringLiteral("works"));
    QCOMPARE(form.ReceiptTitle, QStringLiteral("RECEIPT"));
    QCOMPARE(form.Currency, QStringLiteral("руб"));
    QCOMPARE(form.NextReceiptNo, 3);
    // A save with receipts takes the currency from this field, so it starts with the loaded one;
    // otherwise the currency could not come back unchanged.
    QLineEdit currencyField(form.Currency);
    form.attached.currencyField = &currencyField;
    form.saveRegister();
    QVERIFY(ui.messages().isEmpty());
    const QByteArray saved = dir.read("BASE.DAT");
    QCOMPARE(saved.size(), file.size());
    QVERIFY(!dir.holdsExactly("base.dat")); // the file of another letter case is the one replaced
    for (int r = 0; r < 2; ++r)
        for (int i = 0; i < 22; ++i) {
            // Record r starts at r * 1128, so the second client name is at 1128 + 51 = 1179. Only
            // the length byte and the text are compared; the junk after the text need not survive
            // a save.
            const int at = r * 1128 + Offsets[i];
            const int length = static_cast<unsigned char>(file[at]);
            QCOMPARE(saved.mid(at, 1 + length), file.mid(at, 1 + length));
        }
    QCOMPARE(saved.mid(1124, 4), file.mid(1124, 4));
}

void RegisterFileTest::lastRecordsSettingsWin() {
    WorkDir dir;
    // Every record carries a full copy of the settings. The two copies differ in firm, currency
    // and next number, so taking any of them from the first record would show.
    dir.write("base.dat", handMadeRecord(receiptTexts("1", "Old firm", "$"), 9) +
                              handMadeRecord(receiptTexts("2", "New firm", "EUR"), 17));
    RecordingDialogs ui;
    MainWindow form;
    QCOMPARE(form.FirmInfo, QStringLiteral("New firm"));
    QCOMPARE(form.Currency, QStringLiteral("EUR"));
    QCOMPARE(form.NextReceiptNo, 17);
}

void RegisterFileTest::storedNextNumberZeroIsReadAsOne() {
    WorkDir dir;
    // Numbers start at 1, so a stored 0 must not become the number of the next receipt. The load
    // is whole and no receipt number is consulted: the result is 1 although receipt 1 exists,
    // where a part-way load would give 2.
    dir.write("base.dat", handMadeRecord(receiptTexts("1"), 0));
    RecordingDialogs ui;
    MainWindow form;
    QCOMPARE(form.NextReceiptNo, 1);
    QCOMPARE(form.RecordCount, 1);
}

void RegisterFileTest::emptyFileLoadsAsAnEmptyRegister() {
    WorkDir dir;
    dir.write("base.dat", {});
    RecordingDialogs ui;
    MainWindow form;
    // An empty file is a valid register without receipts, so it brings no message and no backup. A
    // missing file does bring the message.
    QVERIFY(ui.messages().isEmpty());
    QCOMPARE(form.RecordCount, 0);
    QCOMPARE(form.NextReceiptNo, 1);
    QVERIFY(form.FirmInfo.isEmpty() && form.Currency.isEmpty());
    // The header and one blank row. N loaded records show N + 1 rows, but the count does not drop
    // below 2.
    QCOMPARE(form.table().shownRowCount(), 2);
    QVERIFY(backups(dir).isEmpty());
}

void RegisterFileTest::emptyTableIsSavedAsAnEmptyFile() {
    WorkDir dir;
    RecordingDialogs ui;
    MainWindow form;
    // Settings are stored only inside records. Without a receipt there is no place for the firm or
    // the number 12, and the file is empty.
    form.FirmInfo = QStringLiteral("Фирма");
    form.NextReceiptNo = 12;
    form.saveRegister();
    QVERIFY(dir.exists("base.dat"));
    QCOMPARE(dir.read("base.dat"), QByteArray());
}

void RegisterFileTest::saveStopsAtTheFirstEmptyReceiptNumber() {
    WorkDir dir;
    RecordingDialogs ui;
    MainWindow form;
    for (int row = 1; row <= 3; ++row)
        fillRow(form, row, QString::number(row));
    fillRow(form, 5, QStringLiteral("5")); // past a gap: not a receipt
    form.RecordCount = 1;                  // plays no part in saving
    form.saveRegister();
    QCOMPARE(dir.read("base.dat").size(), 3 * 1128);
    // A delete: the rows move up and the last is emptied; the file is one record shorter.
    for (int c = 0; c < ColumnCount; ++c) {
        // Copies row 3 over row 2 before emptying row 3, column by column. The empty number in row
        // 3 then ends the save after two records, and row 5 stays out of reach as before.
        form.setCell(c, 2, form.cell(c, 3));
        form.setCell(c, 3, QString());
    }
    form.saveRegister();
    const QByteArray after = dir.read("base.dat");
    QCOMPARE(after.size(), 2 * 1128);
    // The second record starts at byte 1128 and must be the former third receipt.
    QCOMPARE(decodeReceiptRecord(QByteArrayView(after).sliced(1128)).cells[ColReceiptNo],
             QStringLiteral("3"));
}

void RegisterFileTest::saveTakesTheCurrencyFromTheCurrencyField() {
    WorkDir dir;
    RecordingDialogs ui;
    MainWindow form;
    fillRow(form, 1, QStringLiteral("1"));
    form.NextReceiptNo = 2;
    QLineEdit currencyField(QString(60, QChar(0x0433)));
    form.attached.currencyField = &currencyField;
    form.saveRegister();
    // The save writes the cut text back to the form too: 60 letters in the field become 50 both in
    // Currency and in the file, so form and file agree.
    QCOMPARE(form.Currency, QString(50, QChar(0x0433)));
    const ReceiptRecord stored = decodeReceiptRecord(dir.read("base.dat"));
    QCOMPARE(stored.settings.currency, QString(50, QChar(0x0433)));
    QCOMPARE(stored.settings.nextReceiptNo, 2);
}

void RegisterFileTest::saveWithNoReceiptLeavesTheCurrency() {
    WorkDir dir;
    RecordingDialogs ui;
    MainWindow form;
    // The currency is taken over only when a receipt is saved. With an empty table the field's
    // text must not replace the one in the form.
    form.Currency = QStringLiteral("грн");
    QLineEdit currencyField(QStringLiteral("руб"));
    form.attached.currencyField = &currencyField;
    form.saveRegister();
    QCOMPARE(form.Currency, QStringLiteral("грн"));
}

void RegisterFileTest::longCellKeepsItsTextUntilRestart() {
    WorkDir dir;
    const QString longText(120, QChar(0x0431));
    {
        // The first form ends with this block, so the second one can know the text only from the
        // file.
        RecordingDialogs ui;
        MainWindow form;
        fillRow(form, 1, QStringLiteral("1"));
        form.setCell(ColFault, 1, longText);
        form.saveRegister();
        // Cutting happens in the record, not in the table: the cell still has 120 characters while
        // the file holds 50.
        QCOMPARE(form.cell(ColFault, 1), longText);
    }
    RecordingDialogs ui;
    MainWindow restarted;
    QCOMPARE(restarted.cell(ColFault, 1), longText.left(50));
}

void RegisterFileTest::partWayLoadShowsWhatWasRead_data() {
    QTest::addColumn<QList<QByteArray>>("numbers");
    QTest::addColumn<qint32>("storedNext");
    QTest::addColumn<qint32>("next");
    QTest::newRow("stored number passes them all") << QList<QByteArray>{"1", "2"} << 3 << 3;
    // After a part-way load the next number is the larger of the stored one and the largest
    // receipt number plus one. Here 7 + 1 = 8 beats the stored 4, and the largest number is not in
    // the last record.
    QTest::newRow("stored number behind the largest") << QList<QByteArray>{"7", "3"} << 4 << 8;
    QTest::newRow("stored number zero") << QList<QByteArray>{"1"} << 0 << 2;
    // None of these is a number as a whole. Were "12a" read as 12, the next number would be 13
    // instead of 1.
    QTest::newRow("numbers that are not numbers") << QList<QByteArray>{"x", "", "12a"} << 0 << 1;
}

void RegisterFileTest::partWayLoadShowsWhatWasRead() {
    QFETCH(QList<QByteArray>, numbers);
    QFETCH(qint32, storedNext);
    QFETCH(qint32, next);
    WorkDir dir;
    QByteArray file;
    for (const QByteArray& number : numbers)
        file += handMadeRecord(receiptTexts(number, "Firm", "EUR"), storedNext);
    // 700 of 1128 bytes are enough to hold the number 99 and the firm whole, so a reader that used
    // the piece would show them.
    file += handMadeRecord(receiptTexts("99", "Other", "USD"), 100).left(700);
    dir.write("base.dat", file);
    RecordingDialogs ui;
    MainWindow form;
    QCOMPARE(ui.messages(), QStringList{OpenFailed});
    QCOMPARE(form.RecordCount, numbers.size());
    QCOMPARE(form.table().shownRowCount(), numbers.size() + 1);
    for (int row = 1; row <= numbers.size(); ++row)
        QCOMPARE(form.cell(ColReceiptNo, row).toLatin1(), numbers[row - 1]);
    // The settings are the last whole record's; the record cut short counts for nothing.
    QCOMPARE(form.FirmInfo, QStringLiteral("Firm"));
    QCOMPARE(form.Currency, QStringLiteral("EUR"));
    QCOMPARE(form.NextReceiptNo, next);
}

void RegisterFileTest::partWayLoadNeverRepeatsAReceiptNumber() {
    // Three receipts, the third cut short: the first intake after it must not be 1 again.
    WorkDir dir;
    QByteArray file;
    // Both records store 1 as the next number, which is already used. The largest number read is
    // 2, so the form must continue with 3.
    for (const QByteArray number : {"1", "2"})
        file += handMadeRecord(receiptTexts(number), 1);
    dir.write("base.dat", file + handMadeRecord(receiptTexts("3"), 4).left(1000));
    RecordingDialogs ui;
    MainWindow form;
    // Does what an intake does: the next free row gets the next number. With the stored 1 the list
    // below would be 1, 2, 1.
    fillRow(form, form.RecordCount + 1, QString::number(form.NextReceiptNo));
    QStringList numbers;
    for (int row = 1; row <= 3; ++row)
        numbers << form.cell(ColReceiptNo, row);
    QCOMPARE(numbers, QStringList({"1", "2", "3"}));
}

void RegisterFileTest::emptyReceiptNumberKeepsTheRegisterAside_data() {
    QTest::addColumn<QList<QByteArray>>("numbers");
    QTest::addColumn<bool>("keptAside");
    // A save stops at the first empty number, so it would drop the second and third receipts. That
    // is why the file has to be kept aside although it was read without error.
    QTest::newRow("second of three empty") << QList<QByteArray>{"1", "", "3"} << true;
    QTest::newRow("first empty") << QList<QByteArray>{"", "2"} << true;
    // Even when nothing follows the empty number, its own record would be lost in a save.
    QTest::newRow("last empty") << QList<QByteArray>{"1", ""} << true;
    QTest::newRow("every number there") << QList<QByteArray>{"1", "2", "3"} << false;
}

void RegisterFileTest::emptyReceiptNumberKeepsTheRegisterAside() {
    QFETCH(QList<QByteArray>, numbers);
    QFETCH(bool, keptAside);
    WorkDir dir;
    QByteArray file;
    for (const QByteArray& number : numbers)
        file += handMadeRecord(receiptTexts(number), 4);
    dir.write("base.dat", file);
    RecordingDialogs ui;
    MainWindow form;
    // The file was read whole: every record is a row, and start-up says nothing.
    QVERIFY(ui.messages().isEmpty());
    QCOMPARE(form.RecordCount, numbers.size());
    QCOMPARE(form.table().shownRowCount(), numbers.size() + 1);
    // Checked before the save, because the copy has to exist as soon as the form has started.
    QCOMPARE(backups(dir), keptAside ? QStringList{"base.dat.bak"} : QStringList{});
    // The first save writes the rows up to the empty number; the copy keeps the rest.
    form.saveRegister();
    if (keptAside)
        QCOMPARE(dir.read("base.dat.bak"), file);
}

void RegisterFileTest::unreadRegisterIsKeptBeforeAnySave_data() {
    QTest::addColumn<QByteArray>("file");
    const QByteArray one = handMadeRecord(receiptTexts("1"), 2);
    QTest::newRow("1.5 records") << one + one.left(564);
    // Not one whole record can be read from this, so the backup may not depend on having found a
    // receipt.
    QTest::newRow("shorter than a record") << QByteArray("not a register");
    QTest::newRow("whole records, then a stray byte") << one + one + "x";
}

void RegisterFileTest::unreadRegisterIsKeptBeforeAnySave() {
    QFETCH(QByteArray, file);
    WorkDir dir;
    dir.write("base.dat", file);
    RecordingDialogs ui;
    MainWindow form;
    QCOMPARE(ui.messages(), QStringList{OpenFailed});
    // The copy is there right after start-up, before anything could overwrite base.dat.
    QCOMPARE(backups(dir), QStringList{"base.dat.bak"});
    QCOMPARE(dir.read("base.dat.bak"), file);
    // Puts new texts into row 1, so the save really changes base.dat and the copy can be seen to
    // stay as it was.
    fillRow(form, 1, QStringLiteral("1"));
    form.saveRegister();
    QCOMPARE(dir.read("base.dat.bak"), file);
}

void RegisterFileTest::backupNameIsNeverReused() {
    WorkDir dir;
    dir.write("base.dat.bak", "first");
    // A name counts as taken in any letter case: base.dat.bak and BASE.DAT.BAK1 are both in use,
    // so the copy must go to base.dat.bak2 and leave the two as they are.
    dir.write("BASE.DAT.BAK1", "second");
    dir.write("base.dat", "broken");
    RecordingDialogs ui;
    MainWindow form;
    QCOMPARE(dir.read("base.dat.bak"), QByteArray("first"));
    QCOMPARE(dir.read("BASE.DAT.BAK1"), QByteArray("second"));
    QCOMPARE(dir.read("base.dat.bak2"), QByteArray("broken"));
}

void RegisterFileTest::missingRegisterMakesNoBackup() {
    WorkDir dir;
    RecordingDialogs ui;
    MainWindow form;
    // The message is that of a damaged file, but there is nothing to keep, and the form starts
    // with one blank row and the number 1.
    QCOMPARE(ui.messages(), QStringList{OpenFailed});
    QVERIFY(backups(dir).isEmpty());
    QCOMPARE(form.table().shownRowCount(), 2);
    QCOMPARE(form.NextReceiptNo, 1);
}

void RegisterFileTest::registerThatCannotBeReadIsMovedAside() {
    WorkDir dir;
    const QByteArray file = handMadeRecord(receiptTexts("1"), 2);
    dir.write("base.dat", file);
    // Without read permission the contents cannot be copied, but renaming needs rights on the
    // directory only. These are also given to other users, since the form runs under Unprivileged;
    // root would not be stopped by the file's permissions.
    QFile::setPermissions(dir.file("base.dat"), {});
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                          QFile::ReadOther | QFile::WriteOther | QFile::ExeOther);
    QStringList messages;
    {
        Unprivileged nobody;
        if (!nobody.active())
            QSKIP(Unprivileged::whyNot());
        RecordingDialogs ui;
        MainWindow form;
        // Taken before the save, so that the list holds the start-up messages only.
        messages = ui.messages();
        fillRow(form, 1, QStringLiteral("1"));
        form.saveRegister(); // the first save after start-up must not destroy the unread register
    }
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(messages, QStringList{OpenFailed});
    // A renamed file keeps its permissions, here none, so the backup must be made readable before
    // its bytes can be compared.
    QFile::setPermissions(dir.file("base.dat.bak"), QFile::ReadOwner | QFile::WriteOwner);
    QCOMPARE(dir.read("base.dat.bak"), file);
    // The save made a new file with the single new receipt.
    QCOMPARE(dir.read("base.dat").size(), 1128);
}

void RegisterFileTest::saveIntoReadOnlyDirectoryReportsAndKeepsTheFile() {
    WorkDir dir;
    const QByteArray file = handMadeRecord(receiptTexts("1"), 2);
    dir.write("base.dat", file);
    RecordingDialogs ui;
    MainWindow form;
    // With a second receipt a successful save would double the file, so unchanged bytes show that
    // nothing was written.
    fillRow(form, 2, QStringLiteral("2"));
    // The form has loaded by now. Taking the write right from both the file and the directory
    // rules out writing in place as well as putting a new file beside it.
    QFile::setPermissions(dir.file("base.dat"), QFile::ReadOwner | QFile::ReadOther);
    QFile::setPermissions(dir.path(),
                          QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    {
        Unprivileged nobody;
        if (!nobody.active())
            QSKIP(Unprivileged::whyNot());
        form.saveRegister();
    }
    // Given back before the checks, because a failing QCOMPARE leaves the test at once.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(ui.messages(), QStringList{SaveFailed});
    QCOMPARE(dir.read("base.dat"), file);
    QCOMPARE(form.cell(ColReceiptNo, 2), QStringLiteral("2")); // the table is unchanged
}

void RegisterFileTest::saveOnAFullDiskReportsAndKeepsTheFile() {
    WorkDir dir;
    SmallTmpfs tmpfs(dir.file("disk"), "64k");
    if (!tmpfs.mounted())
        QSKIP(qPrintable("cannot mount a small tmpfs here (" + tmpfs.error() +
                         "); the safe writing tests cover the short write"));
    const QString disk = tmpfs.path();
    const QByteArray file = handMadeRecord(receiptTexts("1"), 2);
    {
        QFile f(disk + QStringLiteral("/base.dat"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(file);
    }
    QByteArray after;
    QStringList messages;
    {
        // The form uses the current directory, so this makes the small disk the place it loads
        // from and saves to.
        QDir::setCurrent(disk);
        RecordingDialogs ui;
        MainWindow form;
        // Row 1 comes from the file. 100 records need 112800 bytes and the disk has 65536, so the
        // save runs out of space part of the way.
        for (int row = 2; row <= 100; ++row) // 100 records do not fit into 64 KiB
            fillRow(form, row, QString::number(row));
        form.saveRegister();
        // Messages and bytes are carried out of the block and checked after it, so a failed check
        // cannot return while the small disk is still the current directory.
        messages = ui.messages();
        QFile f(QStringLiteral("base.dat"));
        if (f.open(QIODevice::ReadOnly))
            after = f.readAll();
        // A file system cannot be unmounted normally while it is the current directory, so this
        // comes before tmpfs is destroyed.
        QDir::setCurrent(dir.path());
    }
    QCOMPARE(messages, QStringList{SaveFailed});
    QCOMPARE(after, file);
}

// The forms and QLineEdit are widgets and need the application object that this macro creates.
QTEST_MAIN(RegisterFileTest)
#include "tst_register_file.moc"
