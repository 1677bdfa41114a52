// Hostile files in the place of each file the program reads at start-up, and what it does
// with each: the register shows its message or loads, the settings files are read or left
// silently; never a crash, and a register that could not be read is kept whole beside it
// before the first save can replace it.
#include "platform/codepage1251.h"
#include "platform/text_file.h"
#include "register/colour_file.h"
#include "register/font_file.h"
#include "register/receipt_grid.h"
#include "tests/proof/sample_register.h"
#include "tests/proof/syscall_faults.h"
#include "tests/support/recording_dialogs.h"
#include "tests/support/work_dir.h"

#include <QDir>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QTest>
#include <QTextBlock>
#include <QtEndian>

namespace {

// Compared letter for letter with the window's message. A missing base.dat brings it too, which is
// why the font, colour and text tests, which write no register, expect it once.
const QString OpenFailed = QStringLiteral("Ошибка при открытии базы.");

// What stands under the file's name: a file of the row's bytes, a directory, or a file that exists
// but refuses to be read.
enum class Place { Bytes, Directory, Unreadable };

// The same seed gives the same bytes on each run, so a failing row can be repeated.
QByteArray garbage(int size, quint32 seed) {
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator random(seed);
    for (char& b : bytes)
        b = char(random.bounded(256));
    return bytes;
}

// Puts the hostile thing under `name`; for Unreadable, the file exists but reading it is
// refused until the returned guard ends.
struct Hostile {
    // Must be made before the window or step that reads the file, and ended before the test reads
    // the file itself, since the refusal goes by name and would hit the test's own read too.
    Hostile(const WorkDir& dir, const QString& name, Place place, const QByteArray& bytes)
        : m_unreadable(place == Place::Unreadable) {
        if (place == Place::Directory) {
            // The inner directory keeps the outer one from being empty, and later shows that it
            // was moved aside with its contents.
            QDir(dir.path()).mkpath(name + QStringLiteral("/inside"));
            return;
        }
        dir.write(name, bytes);
        if (m_unreadable)
            syscall_faults::failReadsOf(name.toLocal8Bit());
    }
    // Lifts the refusal even when a failed check leaves the test early; otherwise it would carry
    // over into the next row.
    ~Hostile() { end(); }
    void end() {
        if (m_unreadable)
            syscall_faults::failReadsOf({});
        m_unreadable = false;
    }

private:
    bool m_unreadable;
};

// Works on its own copy, so one good record can serve several rows. Nothing checks the offset:
// four bytes from it must lie inside the array.
QByteArray withInt32(QByteArray bytes, int offset, qint32 value) {
    qToLittleEndian(value, bytes.data() + offset);
    return bytes;
}

QByteArray withByte(QByteArray bytes, int offset, int value) {
    bytes[offset] = char(value);
    return bytes;
}

// A length byte in the file can claim up to 255 characters; whatever it claims, no loaded cell may
// be longer than the limit.
bool cellsWithin50(const MainWindow& form) {
    for (int row = 1; row <= form.RecordCount; ++row)
        for (int c = 0; c < ColumnCount; ++c)
            if (form.cell(c, row).size() > registerfile::MaxTextLength)
                return false;
    return true;
}

} // namespace

// Each test takes its rows from the _data function of the same name. It puts the hostile thing in
// place, starts a window on it, ends the refusal, and then compares what was shown, what was
// loaded and what is left on disk.
class TestHostileFiles : public QObject {
    Q_OBJECT
private slots:
    void registerFile_data();
    void registerFile();
    void fontFile_data();
    void fontFile();
    void colourFile_data();
    void colourFile();
    void textFile_data();
    void textFile();
};

void TestHostileFiles::registerFile_data() {
    using registerfile::RecordSize;
    QTest::addColumn<int>("place");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("refused"); // message shown and the file kept beside
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("next"); // NextReceiptNo after loading

    // A sample register of n receipts carries n + 1 as its next number, so three whole records
    // give next 4 and one gives 2.
    const QByteArray three = sample::registerBytes(3);
    const QByteArray one = sample::registerBytes(1);
    const int B = int(Place::Bytes);
    // An empty file is an empty register, not a broken one: no message, no copy kept, and
    // numbering starts at 1.
    QTest::newRow("size 0") << B << QByteArray() << false << 0 << 1;
    QTest::newRow("size 1127") << B << one.left(RecordSize - 1) << true << 0 << 1;
    // One stray byte after a whole record refuses the file, yet the record before it is still
    // loaded: one row, next number 2.
    QTest::newRow("size 1129") << B << one + 'x' << true << 1 << 2;
    QTest::newRow("size 3*1128+500")
        << B << three + sample::registerBytes(1).left(500) << true << 3 << 4;
    QTest::newRow("size 3*1128") << B << three << false << 3 << 4;
    // A length byte over the limit does not refuse the file; the row loads and cellsWithin50
    // checks that its text was cut.
    QTest::newRow("length byte 51")
        << B << withByte(one, registerfile::columnOffset(ColClient), 51) << false << 1 << 2;
    QTest::newRow("length byte 255")
        << B << withByte(one, registerfile::columnOffset(ColFault), 255) << false << 1 << 2;
    // The number is taken as it stands, with no lower bound.
    QTest::newRow("negative next number")
        << B << withInt32(one, registerfile::NextReceiptNoOffset, -5) << false << 1 << -5;
    // Any bytes of a whole number of records are accepted, since only the size is judged. Here -1
    // in the last column means the next number is not compared.
    QTest::newRow("garbage, whole records") << B << garbage(3 * RecordSize, 7) << false << 3 << -1;
    // 5000 bytes are four records of 1128, which is 4512, and 488 left over: four rows load and
    // the file is refused.
    QTest::newRow("garbage, 5000 bytes") << B << garbage(5000, 8) << true << 4 << -1;
    QTest::newRow("UTF-8 BOM alone") << B << QByteArray("\xEF\xBB\xBF") << true << 0 << 1;
    QTest::newRow("directory") << int(Place::Directory) << QByteArray() << true << 0 << 1;
    QTest::newRow("no read permission") << int(Place::Unreadable) << three << true << 0 << 1;
}

void TestHostileFiles::registerFile() {
    QFETCH(int, place);
    // Checked before anything is set up, because without the injector the file would simply be
    // readable and the row would fail.
    if (Place(place) == Place::Unreadable && !syscall_faults::available())
        QSKIP(syscall_faults::Unavailable);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, refused);
    QFETCH(int, rows);
    QFETCH(int, next);
    WorkDir dir;
    RecordingDialogs recording;
    Hostile hostile(dir, QStringLiteral("base.dat"), Place(place), bytes);
    MainWindow form;
    hostile.end();

    QCOMPARE(recording.messages(), refused ? QStringList{OpenFailed} : QStringList{});
    QCOMPARE(form.RecordCount, rows);
    QVERIFY(cellsWithin50(form));
    if (next != -1) // garbage holds whatever number it holds
        QCOMPARE(form.NextReceiptNo, next);
    const QString backup = dir.file(QStringLiteral("base.dat.bak"));
    // Looked at before any save, so the copy must have been made by the loading itself, and only
    // for a refused file.
    QCOMPARE(QFileInfo::exists(backup), refused);

    // The first command that saves must not cost the file that could not be read.
    sample::fill(form, 2);
    // fill also empties the rows that the hostile file left behind, so the saved file must be
    // exactly the two sample records.
    form.saveRegister();
    QCOMPARE(dir.read(QStringLiteral("base.dat")), sample::registerBytes(2));
    if (!refused)
        return;
    // A directory has no bytes to compare; finding its inner directory under the new name shows it
    // was kept whole.
    if (Place(place) == Place::Directory)
        QVERIFY(QFileInfo(backup + QStringLiteral("/inside")).isDir());
    else
        QCOMPARE(dir.read(QStringLiteral("base.dat.bak")), bytes);
}

void TestHostileFiles::fontFile_data() {
    QTest::addColumn<int>("place");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<int>("faceLength"); // of the table font, when taken

    FontRecord typical;
    // The face name has 15 characters, the length expected in the rows that leave it unchanged.
    typical.entries[0] = {0, -13, 0, 1, 204, QStringLiteral("Times New Roman"), 0};
    const QByteArray good = encodeFontRecord(typical);
    QByteArray longFace = good;
    // Byte 11 holds the length of the first face and its characters start at 12. Lengths 40 and
    // 255 both claim more than the field holds, and both must come out as 31.
    longFace[11] = char(40);
    for (int i = 12; i < 44; ++i)
        longFace[i] = 'A';
    const int B = int(Place::Bytes);
    QTest::newRow("size 0") << B << QByteArray() << false << 0;
    QTest::newRow("size 143") << B << good.left(143) << false << 0;
    // A byte too many is ignored here, while one too few leaves the whole record unused; the
    // register, by contrast, refuses both.
    QTest::newRow("size 145") << B << good + 'x' << true << 15;
    QTest::newRow("face length 40") << B << longFace << true << 31;
    QTest::newRow("face length 255") << B << withByte(longFace, 11, 255) << true << 31;
    // Garbage of the full 144 bytes is taken, and -1 skips the length check because the face may
    // have any length.
    QTest::newRow("garbage") << B << garbage(144, 9) << true << -1;
    QTest::newRow("UTF-8 BOM alone") << B << QByteArray("\xEF\xBB\xBF") << false << 0;
    QTest::newRow("directory") << int(Place::Directory) << QByteArray() << false << 0;
    QTest::newRow("no read permission") << int(Place::Unreadable) << good << false << 0;
}

void TestHostileFiles::fontFile() {
    QFETCH(int, place);
    if (Place(place) == Place::Unreadable && !syscall_faults::available())
        QSKIP(syscall_faults::Unavailable);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, taken);
    QFETCH(int, faceLength);
    QFont designed;
    {
        // The font of a window started without font.dat, to compare with when the hostile file is
        // not taken. Its own directory and dialogs keep this window's message out of the recording
        // below.
        WorkDir plain;
        RecordingDialogs quiet;
        designed = MainWindow().grid().font();
    }
    WorkDir dir;
    RecordingDialogs recording;
    Hostile hostile(dir, QStringLiteral("font.dat"), Place(place), bytes);
    MainWindow form;
    hostile.end();

    QCOMPARE(recording.messages(), QStringList{OpenFailed}); // only the missing register speaks
    // calls also holds dialogs other than messages, so this shows that nothing else was opened.
    QCOMPARE(recording.calls.size(), 1);
    if (!taken) {
        QCOMPARE(form.fontRecord, FontRecord{});
        QCOMPARE(form.grid().font(), designed);
    } else {
        // The expected record comes from the program's own decoder, so this shows only that the
        // window used the file; the face length below checks the decoding itself.
        QCOMPARE(form.fontRecord, *decodeFontRecord(bytes));
        if (faceLength >= 0)
            QCOMPARE(form.fontRecord.entries[0].face.size(), faceLength);
    }
    if (Place(place) != Place::Directory)
        QCOMPARE(dir.read(QStringLiteral("font.dat")), bytes); // reading never writes
}

void TestHostileFiles::colourFile_data() {
    QTest::addColumn<int>("place");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("taken");

    ColourRecord chosen;
    // A colour set apart from the defaults, so that a record taken from the file differs from
    // ColourRecord{}.
    chosen.ready = 0x00112233;
    const QByteArray good = encodeColourRecord(chosen);
    const int B = int(Place::Bytes);
    QTest::newRow("size 0") << B << QByteArray() << false;
    QTest::newRow("size 19") << B << good.left(19) << false;
    // As with the font file, the first 20 bytes are used and the extra one is ignored.
    QTest::newRow("size 21") << B << good + 'x' << true;
    // A value other than 0 or 1 in the fill byte does not make the record unusable.
    QTest::newRow("fill byte 2") << B << withByte(good, 16, 2) << true;
    QTest::newRow("garbage") << B << garbage(20, 10) << true;
    QTest::newRow("UTF-8 BOM alone") << B << QByteArray("\xEF\xBB\xBF") << false;
    QTest::newRow("directory") << int(Place::Directory) << QByteArray() << false;
    QTest::newRow("no read permission") << int(Place::Unreadable) << good << false;
}

void TestHostileFiles::colourFile() {
    QFETCH(int, place);
    if (Place(place) == Place::Unreadable && !syscall_faults::available())
        QSKIP(syscall_faults::Unavailable);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, taken);
    WorkDir dir;
    RecordingDialogs recording;
    Hostile hostile(dir, QStringLiteral("color.dat"), Place(place), bytes);
    MainWindow form;
    hostile.end();

    QCOMPARE(recording.calls, QStringList{QStringLiteral("message: ") + OpenFailed});
    QCOMPARE(form.colours, taken ? *decodeColourRecord(bytes) : ColourRecord{});
    if (Place(place) != Place::Directory)
        QCOMPARE(dir.read(QStringLiteral("color.dat")), bytes);
}

void TestHostileFiles::textFile_data() {
    QTest::addColumn<int>("place");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");

    // Starts at 0x20 to leave out the control bytes, among them the CR and LF that would split the
    // line.
    QByteArray printable;
    for (int b = 0x20; b < 0x100; ++b)
        printable += char(b);
    const QString printableText = cp1251::decode(printable);
    const int B = int(Place::Bytes);
    QTest::newRow("size 0") << B << QByteArray() << QStringList{};
    // The three mark bytes are not skipped: read as code page 1251 they are the letters п»ї at the
    // start of the first line.
    QTest::newRow("UTF-8 BOM") << B << QByteArray("\xEF\xBB\xBF") + cp1251::encode(u"Срок\r\n")
                               << QStringList{QStringLiteral("п»їСрок")};
    QTest::newRow("lone CR") << B << QByteArray("one\rtwo") << QStringList{"one", "two"};
    QTest::newRow("lone LF") << B << QByteArray("one\ntwo\n") << QStringList{"one", "two"};
    // LF ends "one", the CR after it ends an empty line, and CR LF counts as one end: three lines
    // in all.
    QTest::newRow("LF CR") << B << QByteArray("one\n\rtwo\r\n") << QStringList{"one", "", "two"};
    QTest::newRow("every printable byte") << B << printable + "\r\n" << QStringList{printableText};
    QTest::newRow("one line of 65536 bytes, the most read")
        << B << QByteArray(65536, 'z') << QStringList{QString(65536, QLatin1Char('z'))};
    QTest::newRow("directory") << int(Place::Directory) << QByteArray() << QStringList{};
    QTest::newRow("no read permission")
        << int(Place::Unreadable) << QByteArray("kept\r\n") << QStringList{};
}

void TestHostileFiles::textFile() {
    QFETCH(int, place);
    if (Place(place) == Place::Unreadable && !syscall_faults::available())
        QSKIP(syscall_faults::Unavailable);
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    WorkDir dir;
    RecordingDialogs recording;
    Hostile hostile(dir, QStringLiteral("garant.dat"), Place(place), bytes);
    MainWindow form;
    QPlainTextEdit terms;
    // The memo must be attached before the deferred step runs, as that step fills it, and the
    // refusal must last until the step is over.
    form.attached.termsMemo = &terms;
    form.runDeferredStep(); // the deferred step, which reads the text files
    hostile.end();

    QCOMPARE(recording.calls, QStringList{QStringLiteral("message: ") + OpenFailed});
    // Block by block: toPlainText() would show a no-break space as a plain one.
    QStringList shown;
    for (QTextBlock block = terms.document()->begin(); block.isValid(); block = block.next())
        shown << block.text();
    // An empty document still has one block, so a file that gives no lines shows as a single empty
    // string.
    QCOMPARE(shown, lines.isEmpty() ? QStringList{QString()} : lines);
    if (Place(place) != Place::Directory)
        QCOMPARE(dir.read(QStringLiteral("garant.dat")), bytes);
}

QTEST_MAIN(TestHostileFiles)
#include "tst_hostile_files.moc"
