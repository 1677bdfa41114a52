/*
 * Checks the 144-byte font record: three entries of 44 bytes, then three 4-byte colours. The first
 * tests decode, encode, read and write a record built by hand, so the decoder is not measured
 * against its own encoder. The next ones turn entries into fonts and back, directly and through a
 * control. The last group lets a MainWindow read font.dat while it is constructed and write it
 * with saveFonts, so the WorkDir and its file have to exist before the window.
 */
#include "register/font_file.h"
#include "register/main_window.h"
#include "register/receipt_grid.h"

#include "platform/fonts.h"
#include "platform/program_error.h"
#include "tests/support/failing_device.h"
#include "tests/support/recording_dialogs.h"
#include "tests/support/unprivileged.h"
#include "tests/support/work_dir.h"

#include <QBuffer>
#include <QFile>
#include <QFontInfo>
#include <QPlainTextEdit>
#include <QtEndian>
#include <QtTest>

namespace {
// Builds one entry byte by byte: handle at 0, height at 4, pitch, style and charset at 8, 9 and
// 10, face length at 11 and the face from 12 on. The face may take at most 31 bytes, up to byte
// 42.
QByteArray handMadeEntry(qint32 handle, qint32 height, quint8 pitch, quint8 style, quint8 charset,
                         const QByteArray& face) {
    QByteArray e(44, 'j'); // junk after the face and in the reserved byte
    qToLittleEndian<qint32>(handle, e.data());
    qToLittleEndian<qint32>(height, e.data() + 4);
    e[8] = static_cast<char>(pitch);
    e[9] = static_cast<char>(style);
    e[10] = static_cast<char>(charset);
    e[11] = static_cast<char>(face.size());
    // As many bytes are taken out as are put in, so the entry stays 44 bytes long.
    e.replace(12, face.size(), face);
    return e;
}

QByteArray colours(quint32 a, quint32 b, quint32 c) {
    QByteArray bytes(12, '\0');
    qToLittleEndian<quint32>(a, bytes.data());
    qToLittleEndian<quint32>(b, bytes.data() + 4);
    qToLittleEndian<quint32>(c, bytes.data() + 8);
    return bytes;
}

// 3 x 44 + 12 gives the 144 bytes. The entries and the colours all differ, so a mixed-up slot
// shows in the comparisons.
QByteArray sampleFile() {
    return handMadeEntry(0x1234, -15, 2, 7, 204, "Courier New") +
           handMadeEntry(99, -13, 1, 8, 0, "Arial") + handMadeEntry(0, 0, 0, 0, 0, "") +
           colours(0x0000FF, 0x00FF00, 0xFF0000);
}
} // namespace

class FontFileTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this once before the other tests, so the substitutes are known before a test
    // looks up a font.
    void initTestCase() { installFontSubstitutes(); }
    void recordLayout();
    void faceLengthAbove31IsReadAs31();
    void shortOrFailingDeviceGivesNothing();
    void stylesAreBits_data();
    void stylesAreBits();
    void applyingSetsHeightStyleAndFaceOnlyWhenNamed();
    void handleIsNotUsed();
    void unchangedFontWritesBackItsStoredHeight_data();
    void unchangedFontWritesBackItsStoredHeight();
    void openfAppliesTheTableFontAndArmsTheDeferredStep();
    void missingOrShortFontFileLeavesTheDesignedFont_data();
    void missingOrShortFontFileLeavesTheDesignedFont();
    void savefWritesAllThreeFonts();
    void savefFailureIsRaisedForTheErrorDisplay();
    void standInFacesResolve();
};

void FontFileTest::recordLayout() {
    const QByteArray file = sampleFile();
    QCOMPARE(file.size(), 144);
    const std::optional<FontRecord> record = decodeFontRecord(file);
    QVERIFY(record);
    const FontEntry& table = record->entries[TableFontSlot];
    QCOMPARE(table.handle, 0x1234);
    QCOMPARE(table.height, -15);
    QCOMPARE(table.pitch, quint8(2));
    QCOMPARE(table.style, quint8(7));
    QCOMPARE(table.charset, quint8(204));
    QCOMPARE(table.face, QStringLiteral("Courier New"));
    QCOMPARE(record->entries[TermsFontSlot].face, QStringLiteral("Arial"));
    QCOMPARE(record->colors[0], 0x0000FFu);
    QCOMPARE(record->colors[2], 0xFF0000u);
    // Written back: every field at its place, the bytes after a face as zeros.
    const QByteArray written = encodeFontRecord(*record);
    QCOMPARE(written.size(), 144);
    // The face "Courier New" has 11 letters: bytes 0 to 22 must match the input, and the 20 bytes
    // from 23 to 42 must be zero, where the input holds junk. Byte 43 is left out of both
    // comparisons.
    for (int e = 0; e < 3; ++e) {
        const int at = e * 44;
        // Plain char may be signed, and a length above 127 would then turn negative.
        const int faceLength = static_cast<unsigned char>(file[at + 11]);
        QCOMPARE(written.mid(at, 12 + faceLength), file.mid(at, 12 + faceLength));
        QCOMPARE(written.mid(at + 12 + faceLength, 31 - faceLength),
                 QByteArray(31 - faceLength, '\0'));
    }
    // The colours begin at 3 x 44 = 132.
    QCOMPARE(written.mid(132), file.mid(132));
}

void FontFileTest::faceLengthAbove31IsReadAs31() {
    QByteArray file = sampleFile();
    // A length of 200 would run far past the 31-byte field. The 31 letters F are followed by a
    // junk byte, so reading even one byte too many changes the result.
    file[11] = static_cast<char>(200);
    file.replace(12, 31, QByteArray(31, 'F'));
    QCOMPARE(decodeFontRecord(file)->entries[0].face, QString(31, QLatin1Char('F')));
    FontRecord record;
    // 40 Cyrillic letters come back as 31, so the face is stored with one byte for a letter; in
    // UTF-8 the field would hold just 15 of them.
    record.entries[0].face = QString(40, QChar(0x0424));
    QCOMPARE(decodeFontRecord(encodeFontRecord(record))->entries[0].face,
             QString(31, QChar(0x0424)));
}

void FontFileTest::shortOrFailingDeviceGivesNothing() {
    // One byte short of a record. Nothing may be returned then, although the first entries are
    // complete.
    QByteArray shortFile = sampleFile().left(143);
    QBuffer buffer(&shortFile);
    buffer.open(QIODevice::ReadOnly);
    QVERIFY(!readFontRecord(buffer));
    FailingDevice failing(100, sampleFile());
    QVERIFY(!readFontRecord(failing));
    // Room for 143 bytes is one too few, and the writer has to report that.
    FailingDevice full(143);
    QVERIFY(!writeFontRecord(full, FontRecord{}));
}

// The style byte is a sum of bits: bold 1, italic 2, underline 4, strike-out 8. Bold, italic and
// underline together give 1 + 2 + 4 = 7.
void FontFileTest::stylesAreBits_data() {
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<bool>("underline");
    QTest::addColumn<bool>("strikeOut");
    QTest::addColumn<int>("style");
    QTest::newRow("none") << false << false << false << false << 0;
    QTest::newRow("bold italic underline") << true << true << true << false << 7;
    QTest::newRow("strike-out alone") << false << false << false << true << 8;
    QTest::newRow("italic") << false << true << false << false << 2;
}

void FontFileTest::stylesAreBits() {
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(bool, underline);
    QFETCH(bool, strikeOut);
    QFETCH(int, style);
    QFont font(QStringLiteral("Times New Roman"));
    font.setPixelSize(20);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    font.setStrikeOut(strikeOut);
    const FontEntry entry = entryFromFont(font, 204);
    QCOMPARE(int(entry.style), style);
    // A size in pixels is stored as a negative height, so 20 pixels become -20.
    QCOMPARE(entry.height, -20);
    const QFont back = fontFromEntry(QFont(), entry);
    QCOMPARE(back.bold(), bold);
    QCOMPARE(back.italic(), italic);
    QCOMPARE(back.underline(), underline);
    QCOMPARE(back.strikeOut(), strikeOut);
}

void FontFileTest::applyingSetsHeightStyleAndFaceOnlyWhenNamed() {
    QFont designed(QStringLiteral("MS Sans Serif"));
    designed.setPixelSize(11);
    FontEntry entry;
    entry.height = -18;
    entry.style = 1;
    entry.face = QStringLiteral("Times New Roman");
    QFont applied = fontFromEntry(designed, entry);
    QCOMPARE(applied.family(), QStringLiteral("Times New Roman"));
    QCOMPARE(applied.pixelSize(), 18);
    QVERIFY(applied.bold());
    // With no face named, the family of the font passed in stays, while height and style are still
    // taken from the entry.
    entry.face.clear();
    applied = fontFromEntry(designed, entry);
    QCOMPARE(applied.family(), QStringLiteral("MS Sans Serif"));
    // A positive height is the cell height: the font found comes close to it.
    entry.height = 30;
    // QFontMetrics::height is ascent plus descent, which is larger or smaller than the pixel size
    // depending on the face. Whole pixel sizes cannot hit every height, so 28 to 32 is accepted.
    const int cell = QFontMetrics(fontFromEntry(designed, entry)).height();
    QVERIFY2(qAbs(cell - 30) <= 2, qPrintable(QString::number(cell)));
}

void FontFileTest::handleIsNotUsed() {
    QByteArray a = sampleFile(), b = sampleFile();
    // Overwrites the first four bytes alone, so the two files differ in nothing but the first
    // entry's handle.
    qToLittleEndian<qint32>(-1, b.data());
    const QFont fa = fontFromEntry(QFont(), decodeFontRecord(a)->entries[0]);
    const QFont fb = fontFromEntry(QFont(), decodeFontRecord(b)->entries[0]);
    QCOMPARE(fa, fb);
}

void FontFileTest::unchangedFontWritesBackItsStoredHeight_data() {
    QTest::addColumn<qint32>("height");
    QTest::newRow("character height") << -13;
    QTest::newRow("default height") << 0;
    QTest::newRow("cell height") << 16;
}

void FontFileTest::unchangedFontWritesBackItsStoredHeight() {
    // A cancelled font dialog still writes the font file: the height read must go back as read.
    QFETCH(qint32, height);
    QPlainTextEdit memo;
    FontEntry entry;
    entry.height = height;
    entry.face = QStringLiteral("Arial");
    // A QFont holds just a resolved size and cannot tell that it came from 0 or from a cell height
    // of 16. The stored height therefore has to stay with the control until fontEntryOf asks for
    // it.
    applyFontEntry(memo, entry, 0);
    QCOMPARE(fontEntryOf(memo).height, height);
    // A font chosen afterwards writes its own height.
    QFont chosen(QStringLiteral("Arial"));
    chosen.setPixelSize(21);
    // Setting a font must drop the remembered height, or the old one would be written for the new
    // font.
    setControlFont(memo, chosen, Qt::black);
    QCOMPARE(fontEntryOf(memo).height, -21);
}

void FontFileTest::openfAppliesTheTableFontAndArmsTheDeferredStep() {
    WorkDir dir;
    // The odd case of the name is deliberate: the window must find the file under it as well.
    dir.write("Font.Dat", sampleFile());
    RecordingDialogs ui;
    MainWindow form;
    const QFont font = form.receiptGrid->font();
    QCOMPARE(font.family(), QStringLiteral("Courier New"));
    QCOMPARE(font.pixelSize(), 15);
    QVERIFY(font.bold() && font.italic() && font.underline() && !font.strikeOut());
    // Colours keep red in the low byte, so 0x0000FF is pure red.
    QCOMPARE(form.receiptGrid->palette().color(QPalette::Text), QColor(255, 0, 0));
    // The record is kept whole, with the terms and footer entries that the grid does not use.
    QCOMPARE(form.fontRecord, *decodeFontRecord(sampleFile()));
    // Nothing here has run the event loop since the window was built, so the timer must still be
    // waiting.
    QVERIFY(form.deferredStepTimer->isActive());
}

void FontFileTest::missingOrShortFontFileLeavesTheDesignedFont_data() {
    QTest::addColumn<bool>("present");
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("missing") << false << QByteArray();
    QTest::newRow("143 bytes") << true << sampleFile().left(143);
}

void FontFileTest::missingOrShortFontFileLeavesTheDesignedFont() {
    QFETCH(bool, present);
    QFETCH(QByteArray, file);
    WorkDir dir;
    if (present)
        dir.write("font.dat", file);
    RecordingDialogs ui;
    MainWindow form;
    // As designed: "MS Sans Serif" 11 pixels, Cyrillic.
    QCOMPARE(form.receiptGrid->font().family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(form.receiptGrid->font().pixelSize(), 11);
    QCOMPARE(fontEntryOf(*form.receiptGrid).charset, quint8(204));
    QCOMPARE(form.fontRecord, FontRecord{});
    QCOMPARE(ui.messages(), QStringList{QStringLiteral("Ошибка при открытии базы.")});
}

void FontFileTest::savefWritesAllThreeFonts() {
    WorkDir dir;
    RecordingDialogs ui;
    MainWindow form;
    QPlainTextEdit terms, footer;
    // saveFonts takes the terms and footer fonts from the memos these pointers name, so they are
    // set before the call.
    form.attached.termsMemo = &terms;
    form.attached.footerMemo = &footer;
    QFont table(QStringLiteral("Times New Roman"));
    table.setPixelSize(16);
    table.setBold(true);
    setControlFont(*form.receiptGrid, table, QColor(0x11, 0x22, 0x33));
    // These values differ from the grid's, charset 0 against 204 for one. Pitch and charset have
    // no counterpart in a QFont, so they come back only if the control keeps its entry.
    FontEntry termsEntry;
    termsEntry.height = -13;
    termsEntry.pitch = 1;
    termsEntry.style = 8;
    termsEntry.charset = 0;
    termsEntry.face = QStringLiteral("Arial");
    // This colour has its top byte set, which red, green and blue alone do not cover; it must be
    // written as it was given.
    applyFontEntry(terms, termsEntry, 0xFF000008);
    form.saveFonts();
    const std::optional<FontRecord> written = decodeFontRecord(dir.read("font.dat"));
    QVERIFY(written);
    QCOMPARE(dir.read("font.dat").size(), 144);
    const FontEntry& t = written->entries[TableFontSlot];
    QCOMPARE(t.face, QStringLiteral("Times New Roman"));
    QCOMPARE(t.height, -16);
    QCOMPARE(t.style, quint8(1));
    QCOMPARE(t.charset, quint8(204));
    // Red 0x11 goes to the low byte, so the three parts appear in reverse order.
    QCOMPARE(written->colors[TableFontSlot], 0x332211u);
    const FontEntry& w = written->entries[TermsFontSlot];
    QCOMPARE(w.face, QStringLiteral("Arial"));
    QCOMPARE(w.height, -13);
    QCOMPARE(w.pitch, quint8(1));
    QCOMPARE(w.style, quint8(8));
    QCOMPARE(w.charset, quint8(0));
    QCOMPARE(written->colors[TermsFontSlot], 0xFF000008u);
    // No entry was applied to the footer memo, so just the presence of a face name is required.
    QVERIFY(!written->entries[FooterFontSlot].face.isEmpty());
}

void FontFileTest::savefFailureIsRaisedForTheErrorDisplay() {
    WorkDir dir;
    dir.write("font.dat", sampleFile());
    RecordingDialogs ui;
    MainWindow form;
    // With the folder read-only as well, neither writing into the file nor putting a new one in
    // its place can succeed.
    QFile::setPermissions(dir.path(),
                          QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    QFile::setPermissions(dir.file("font.dat"), QFile::ReadOwner | QFile::ReadOther);
    bool raised = false;
    {
        Unprivileged nobody;
        if (!nobody.active())
            QSKIP(Unprivileged::whyNot());
        try {
            form.saveFonts();
        } catch (const ProgramError& error) {
            raised = !error.text().isEmpty();
        }
    }
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(raised);
    // A failed save must leave the earlier file whole, not emptied or cut short.
    QCOMPARE(dir.read("font.dat"), sampleFile());
}

void FontFileTest::standInFacesResolve() {
    QFontDatabase::families(); // loads the database
    // QFont::family gives back the name asked for; QFontInfo tells which family is really used.
    const QString sans = QFontInfo(QFont(QStringLiteral("MS Sans Serif"))).family();
    const QString serif = QFontInfo(QFont(QStringLiteral("Times New Roman"))).family();
    if (!QFontDatabase::hasFamily(QStringLiteral("Liberation Sans")))
        QSKIP("fonts-liberation is not installed (scripts/install-deps.sh installs it)");
    const bool realSans = QFontDatabase::hasFamily(QStringLiteral("MS Sans Serif"));
    const bool realSerif = QFontDatabase::hasFamily(QStringLiteral("Times New Roman"));
    QCOMPARE(sans, realSans ? QStringLiteral("MS Sans Serif") : QStringLiteral("Liberation Sans"));
    QCOMPARE(serif,
             realSerif ? QStringLiteral("Times New Roman") : QStringLiteral("Liberation Serif"));
}

QTEST_MAIN(FontFileTest)
#include "tst_font_file.moc"
