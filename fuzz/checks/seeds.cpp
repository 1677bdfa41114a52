/*
 * Builds the inputs the fuzzers start from and loads stored ones from a folder. seedsFor picks the
 * list for a parser; most record seeds begin as the encoder's own output and are then cut,
 * lengthened or patched at single bytes, so they stay close to valid files while reaching the
 * edges. Text seeds are mostly written out as bytes, because the line ends themselves are what
 * varies. Each Seed's name becomes its file name in the corpus, so names must be unique within one
 * parser's list.
 */
#include "fuzz/checks/seeds.h"

#include "platform/codepage1251.h"
#include "register/colour_file.h"
#include "register/font_file.h"
#include "register/register_file.h"
#include "register/register_journal.h"
#include "tests/proof/sample_receipts.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

namespace roundtrip {
namespace {

// row picks the sample cells, while the settings are the same for every record except next. The
// settings are filled by position: five texts in a row, which would still compile if two were
// swapped.
ReceiptRecord sampleRecord(int row, qint32 next) {
    ReceiptRecord r;
    r.cells = sample::receipt(row);
    r.settings = {QStringLiteral("ООО «Связь-Сервис», ул. Ленина, 5"),
                  QStringLiteral("Петров И.И."),
                  QStringLiteral("+7 912 000-00-00"),
                  QStringLiteral("Квитанция"),
                  QStringLiteral("руб."),
                  next};
    return r;
}

// Every record carries the same next number, one above the last row: three receipts are rows 1 to
// 3, each with 4. Zero receipts give empty bytes.
QByteArray sampleRegister(int receipts) {
    QByteArray bytes;
    for (int row = 1; row <= receipts; ++row)
        bytes += encodeReceiptRecord(sampleRecord(row, receipts + 1));
    return bytes;
}

// Overwrites four bytes in place, low byte first, and does not grow the array, so offset + 4 must
// lie within it. The non-const data() detaches, so another array sharing the bytes keeps its own.
void putInt32(QByteArray& bytes, int offset, qint32 value) {
    qToLittleEndian(value, bytes.data() + offset);
}

QList<Seed> registerSeeds() {
    using namespace registerfile;
    QByteArray longLength = sampleRegister(1);
    // The first byte of a text field is its length; 51 is one above the 50 characters a field
    // holds.
    longLength[columnOffset(ColClient)] = char(51);
    QByteArray maxLength = sampleRegister(1);
    // 255 is the largest length byte, and -1 if it is read as a signed char.
    maxLength[columnOffset(ColFault)] = char(255);
    QByteArray negativeNext = sampleRegister(2);
    // Adding RecordSize aims at the second record, so the first keeps a valid number and the
    // reader meets the negative one later.
    putInt32(negativeNext, RecordSize + NextReceiptNoOffset, -5);
    QByteArray zeroNext = sampleRegister(1);
    putInt32(zeroNext, NextReceiptNoOffset, 0);
    ReceiptRecord full = sampleRecord(7, 8);
    for (QString& cell : full.cells)
        cell = QStringLiteral("Ёё").repeated(30); // 60 characters, cut to 50
    // The cut seeds stand on both sides of a record boundary: one_and_a_half must give one record,
    // one_byte_short none and one_byte_over one, all three reported as cut. In all_ff every text
    // length is 255 and the next receipt number is -1.
    return {{QStringLiteral("empty"), {}},
            {QStringLiteral("one_receipt"), sampleRegister(1)},
            {QStringLiteral("three_receipts"), sampleRegister(3)},
            {QStringLiteral("one_and_a_half"), sampleRegister(2).left(RecordSize + RecordSize / 2)},
            {QStringLiteral("one_byte_short"), sampleRegister(1).left(RecordSize - 1)},
            {QStringLiteral("one_byte_over"), sampleRegister(1) + '\0'},
            {QStringLiteral("length_51"), longLength},
            {QStringLiteral("length_255"), maxLength},
            {QStringLiteral("negative_next"), negativeNext},
            {QStringLiteral("zero_next"), zeroNext},
            {QStringLiteral("all_fields_full"), encodeReceiptRecord(full)},
            {QStringLiteral("all_ff"), QByteArray(RecordSize, char(0xFF))}};
}

// The values go to the edges of the fields: a negative handle, heights of both signs and a colour
// with its top bit set, which show a lost sign or a wrong cast.
FontRecord sampleFonts() {
    FontRecord r;
    r.entries[TableFontSlot] = {0x1A2B3C, -11, 0, 0, 204, QStringLiteral("MS Sans Serif"), 0};
    r.entries[TermsFontSlot] = {7, -16, 1, 3, 204, QStringLiteral("Times New Roman"), 0};
    r.entries[FooterFontSlot] = {-1, 14, 2, 0x0F, 0, QStringLiteral("Courier New"), 0};
    r.colors = {0x000000, 0x0000FF, 0xFF000008};
    return r;
}

QList<Seed> fontSeeds() {
    const QByteArray typical = encodeFontRecord(sampleFonts());
    QByteArray longFace = typical;
    longFace[11] = char(40); // above 31: runs into the reserved byte and the next entry
    // Here the overlong name goes through the encoder, which has to cut it, whereas face_length_40
    // patches the stored byte and so tests the decoder.
    QByteArray cyrillicFace = encodeFontRecord([] {
        FontRecord r = sampleFonts();
        r.entries[1].face = QStringLiteral("Шрифт с очень длинным названием №1"); // 34 characters
        return r;
    }());
    // longer_file holds two records; a reader has to accept it and take the first.
    return {{QStringLiteral("all_zero"), QByteArray(fontfile::RecordSize, '\0')},
            {QStringLiteral("typical"), typical},
            {QStringLiteral("face_length_40"), longFace},
            {QStringLiteral("cyrillic_face"), cyrillicFace},
            {QStringLiteral("one_byte_short"), typical.left(fontfile::RecordSize - 1)},
            {QStringLiteral("longer_file"), typical + typical},
            {QStringLiteral("all_ff"), QByteArray(fontfile::RecordSize, char(0xFF))}};
}

QList<Seed> colourSeeds() {
    const QByteArray defaults = encodeColourRecord(ColourRecord{});
    QByteArray reserved = defaults;
    // Bytes 17 to 19 get three different values, so losing one or swapping two shows up when the
    // record is written back.
    reserved[17] = char(0xAB);
    reserved[18] = char(0xCD);
    reserved[19] = char(0xEF);
    QByteArray fillOff = defaults;
    fillOff[16] = '\0';
    QByteArray fillTwo = defaults;
    // Neither 0 nor 1: the colour check wants the record back byte for byte, so a reader that
    // keeps byte 16 as a plain bool would return 1 and fail.
    fillTwo[16] = char(2);
    return {{QStringLiteral("defaults"), defaults},
            {QStringLiteral("reserved_bytes"), reserved},
            {QStringLiteral("fill_off"), fillOff},
            {QStringLiteral("fill_two"), fillTwo},
            {QStringLiteral("one_byte_short"), defaults.left(colourfile::RecordSize - 1)},
            {QStringLiteral("empty"), {}},
            {QStringLiteral("longer_file"), defaults + "garbage"}};
}

QList<Seed> textSeeds() {
    // Encoded to code page 1251 as the bytes a file holds. The doubled CR LF makes an empty line
    // in the middle, which must survive.
    const QByteArray terms = cp1251::encode(
        QStringLiteral("Гарантия не распространяется на телефоны\r\nсо следами влаги.\r\n\r\n"
                       "Срок ремонта до 14 дней.\r\n"));
    // All byte values but CR and LF, 254 in all, so they form a single line. With the CR LF added
    // below the text is in written form and must be saved back unchanged, which requires a
    // decoding that loses no byte value.
    QByteArray everyByte;
    for (int b = 0; b < 256; ++b)
        if (b != '\r' && b != '\n')
            everyByte += char(b);
    // The lone_cr, lone_lf and lf_cr seeds are not in written form, so only their lines must
    // survive, not their bytes.
    return {{QStringLiteral("empty"), {}},
            {QStringLiteral("terms"), terms},
            {QStringLiteral("no_last_line_end"), QByteArray("first\r\nsecond")},
            {QStringLiteral("lone_cr"), QByteArray("first\rsecond\r")},
            {QStringLiteral("lone_lf"), QByteArray("first\nsecond\n")},
            {QStringLiteral("lf_cr"), QByteArray("a\n\rb\r\r\n")},
            {QStringLiteral("utf8_bom"), QByteArray("\xEF\xBB\xBF") + terms},
            {QStringLiteral("every_byte"), everyByte + "\r\n"},
            {QStringLiteral("empty_first_line"), QByteArray("\r\nsecond\r\n")}};
}

QList<Seed> journalSeeds() {
    using namespace registerjournal;
    using registerfile::RecordSize;
    ReceiptRecord record;
    record.cells[ColReceiptNo] = QStringLiteral("12");
    record.cells[ColClient] = QStringLiteral("Иванов");
    record.settings.nextReceiptNo = 13;
    const QByteArray bytes = encodeReceiptRecord(record);
    // Receipt 12 belongs at offset 11 * RecordSize, as records count from 0. The earlier content
    // is filled with 'o', which differs from the new record, so mixing up the two shows.
    const QByteArray rewrite =
        encodeEntry({Step::Rewrite, 11 * RecordSize, bytes, QByteArray(RecordSize, 'o')});
    const QByteArray append =
        encodeEntry({Step::Append, 11 * RecordSize, bytes, QByteArray(RecordSize, '\0')});
    QByteArray wiped = rewrite;
    // Replaces the first 8 bytes with as many zeros, so the length stays the same and everything
    // after them is still that of a full entry.
    wiped.replace(0, 8, QByteArray(8, '\0'));
    return {{QStringLiteral("empty"), {}},
            {QStringLiteral("rewrite"), rewrite},
            {QStringLiteral("append"), append},
            {QStringLiteral("wiped"), wiped},
            {QStringLiteral("cut_short"), append.left(1500)}};
}

} // namespace

// The lists are built anew on each call. A value outside the enum gives an empty list.
QList<Seed> seedsFor(Parser parser) {
    switch (parser) {
    case Parser::Register:
        return registerSeeds();
    case Parser::Font:
        return fontSeeds();
    case Parser::Colour:
        return colourSeeds();
    case Parser::Text:
        return textSeeds();
    case Parser::Journal:
        return journalSeeds();
    }
    return {};
}

// Looks at the files directly in the directory and does not go into subfolders. Sorting by name
// keeps the order the same from run to run. A directory that does not exist gives an empty list.
QList<Seed> filesIn(const QString& directory) {
    QList<Seed> files;
    const QDir dir(directory);
    for (const QFileInfo& info : dir.entryInfoList(QDir::Files, QDir::Name)) {
        QFile file(info.filePath());
        if (file.open(QIODevice::ReadOnly))
            files.append({info.fileName(), file.readAll()});
    }
    return files;
}

} // namespace roundtrip
