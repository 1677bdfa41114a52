/*
 * Checks the 20-byte colour record: four 32-bit colours, low byte first, then the row fill byte
 * and three reserved bytes. Some tests call the decoding and encoding functions directly; others
 * build a MainWindow, which reads the file from the WorkDir while it is constructed. So the folder
 * and its file must be in place before the window is made.
 */
#include "register/colour_file.h"
#include "register/main_window.h"

#include "platform/program_error.h"
#include "tests/support/failing_device.h"
#include "tests/support/recording_dialogs.h"
#include "tests/support/unprivileged.h"
#include "tests/support/work_dir.h"

#include <QFile>
#include <QtTest>

namespace {
// Another program's colour file: fill off, reserved bytes set.
const QByteArray Sample("\x01\x02\x03\x00"
                        "\x04\x05\x06\x00"
                        "\x07\x08\x09\x00"
                        "\x0F\x00\x00\xFF"
                        "\x00"
                        "\xAA\xBB\xCC",
                        20);
} // namespace

class ColourFileTest : public QObject {
    Q_OBJECT
private slots:
    void recordLayout();
    void reservedBytesAreWrittenBackAsRead();
    void noColourFileGivesTheDefaults();
    void opencolTakesTheWholeRecord();
    void shortOrFailingFileIsIgnored_data();
    void shortOrFailingFileIsIgnored();
    void savecolWritesTheSettings();
    void savecolFailureIsRaisedForTheErrorDisplay();
};

void ColourFileTest::recordLayout() {
    const std::optional<ColourRecord> r = decodeColourRecord(Sample);
    QVERIFY(r);
    QCOMPARE(r->ready, 0x030201u);
    QCOMPARE(r->noRepair, 0x060504u);
    QCOMPARE(r->inRepair, 0x090807u);
    // The top byte counts too: 0F 00 00 FF is read as 0xFF00000F, so cutting colours down to 24
    // bits would fail here.
    QCOMPARE(r->issued, 0xFF00000Fu);
    QCOMPARE(r->rowFill, quint8(0));
}

void ColourFileTest::reservedBytesAreWrittenBackAsRead() {
    QCOMPARE(encodeColourRecord(*decodeColourRecord(Sample)), Sample);
    // The tail from byte 17 is the reserved part, after 4 x 4 colour bytes and the fill byte at
    // 16.
    QCOMPARE(encodeColourRecord(ColourRecord{}).mid(17), QByteArray(3, '\0'));
}

void ColourFileTest::noColourFileGivesTheDefaults() {
    WorkDir dir;
    RecordingDialogs ui;
    MainWindow form;
    QCOMPARE(form.colours.inRepair, 0x00FFFFu);
    QCOMPARE(form.colours.ready, 0x008000u);
    QCOMPARE(form.colours.noRepair, 0x0000FFu);
    QCOMPARE(form.colours.issued, 0xFF00000Bu);
    QCOMPARE(form.colours.rowFill, quint8(1));
    QCOMPARE(ui.messages().size(), 1); // only the register's
}

void ColourFileTest::opencolTakesTheWholeRecord() {
    WorkDir dir;
    // The name differs in case from the color.dat of the other tests and must still be found.
    dir.write("COLOR.dat", Sample + "trailing bytes are not read");
    RecordingDialogs ui;
    MainWindow form;
    QCOMPARE(form.colours, *decodeColourRecord(Sample));
}

void ColourFileTest::shortOrFailingFileIsIgnored_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("19 bytes") << Sample.left(19);
    QTest::newRow("empty") << QByteArray();
}

void ColourFileTest::shortOrFailingFileIsIgnored() {
    QFETCH(QByteArray, file);
    WorkDir dir;
    dir.write("color.dat", file);
    RecordingDialogs ui;
    MainWindow form;
    QCOMPARE(form.colours, ColourRecord{});
    QCOMPARE(ui.messages().size(), 1);
    // A read that breaks off inside the record gives no record, not a half-filled one.
    FailingDevice failing(10, Sample);
    QVERIFY(!readColourRecord(failing));
}

void ColourFileTest::savecolWritesTheSettings() {
    WorkDir dir;
    dir.write("color.dat", Sample);
    RecordingDialogs ui;
    MainWindow form;
    form.colours.rowFill = 1;
    form.colours.ready = 0x123456;
    form.saveColours();
    QByteArray expected = Sample;
    // 0x123456 is stored as 56 34 12 00. The explicit length 4 keeps the closing zero byte, which
    // a plain C string would lose.
    expected.replace(0, 4, QByteArray("\x56\x34\x12\x00", 4));
    expected[16] = 1;
    QCOMPARE(dir.read("color.dat"), expected);
}

void ColourFileTest::savecolFailureIsRaisedForTheErrorDisplay() {
    WorkDir dir;
    dir.write("color.dat", Sample);
    RecordingDialogs ui;
    MainWindow form;
    form.colours.rowFill = 1;
    // Folder and file both lose write permission, because a read-only file could still be replaced
    // in a writable folder.
    QFile::setPermissions(dir.path(),
                          QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    QFile::setPermissions(dir.file("color.dat"), QFile::ReadOwner | QFile::ReadOther);
    QString raised;
    {
        // The inner block ends this object before the permissions are given back.
        Unprivileged nobody;
        if (!nobody.active())
            QSKIP(Unprivileged::whyNot());
        try {
            form.saveColours();
        } catch (const ProgramError& error) {
            raised = error.text();
        }
    }
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(!raised.isEmpty());
    QCOMPARE(dir.read("color.dat"), Sample);
    QCOMPARE(form.colours.rowFill, quint8(1)); // what was set stays in use for this run
    FailingDevice full(19);
    QVERIFY(!writeColourRecord(full, ColourRecord{}));
}

QTEST_MAIN(ColourFileTest)
#include "tst_colour_file.moc"
