/*
 * Checks each file format by parsing the input, comparing the result with the raw bytes, writing
 * it out and reading it back. check() picks one checker for the parser; the checker gathers its
 * expectations in a Verdict and returns the first broken one as text, or an empty string. Field
 * values are worked out again from the stored bytes, since a codec that misreads and miswrites in
 * the same way would pass a pure round trip. Input goes in and out through in-memory QBuffers, so
 * nothing here touches the disk. Where input is refused, the later steps are skipped, as they need
 * a parsed value.
 */
#include "fuzz/checks/round_trip.h"

#include "platform/codepage1251.h"
#include "platform/text_file.h"
#include "register/colour_file.h"
#include "register/font_file.h"
#include "register/register_file.h"
#include "register/register_journal.h"

#include <QBuffer>
#include <QtEndian>
#include <vector>

namespace {

// Collects the first broken expectation; later ones are not evaluated for their text.
class Verdict {
public:
    // Hands the condition back so that a caller can stop where going on would need it, as
    // checkTextFile does before it uses its lines. The text must not be empty, because failed()
    // tells a broken expectation by its text alone.
    bool expect(bool holds, const QString& what) {
        if (!holds && m_failure.isEmpty())
            m_failure = what;
        return holds;
    }
    bool failed() const { return !m_failure.isEmpty(); }
    QString failure() const { return m_failure; }

private:
    QString m_failure;
};

// Reads four bytes, low byte first, so FB FF FF FF gives -5. The caller must make sure that offset
// + 4 lies within the bytes, as nothing is checked here.
qint32 int32At(QByteArrayView bytes, qsizetype offset) {
    return qFromLittleEndian<qint32>(bytes.data() + offset);
}

// Runs a writer against a buffer in memory and returns what it wrote, even when the writer reports
// failure; the caller has to look at ok as well. ok must not be null.
QByteArray bufferBytes(const std::function<bool(QIODevice&)>& write, bool* ok) {
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    *ok = write(out);
    return bytes;
}

// ---- register file ----

std::vector<ReceiptRecord> readRecords(QByteArrayView bytes, bool* whole) {
    // QBuffer works on a QByteArray, not on a view, so the input is copied first. The copy is
    // declared before the buffer and so outlives it.
    QByteArray copy = bytes.toByteArray();
    QBuffer in(&copy);
    in.open(QIODevice::ReadOnly);
    std::vector<ReceiptRecord> records;
    *whole = readRegister(in, [&records](const ReceiptRecord& r) { records.push_back(r); });
    return records;
}

// writeRegister pulls its records: it calls back for the next one until the callback returns
// false. This turns a vector into such a source.
QByteArray writeRecords(const std::vector<ReceiptRecord>& records, bool* ok) {
    return bufferBytes(
        [&records](QIODevice& device) {
            // The position lives in the outer callback, so each run of the writer starts again at
            // the first record.
            size_t next = 0;
            return writeRegister(device, [&](ReceiptRecord& record) {
                // Tested before the element is used, so an empty vector ends at once without
                // touching records[0].
                if (next == records.size())
                    return false;
                record = records[next++];
                return true;
            });
        },
        ok);
}

// A text field read independently of the codec: length byte, at most 50 characters.
void checkTextField(Verdict& v, QByteArrayView field, const QString& text, const QString& where) {
    // The cast to unsigned char matters where char is signed: a length byte of 255 would turn into
    // -1 and pass through qMin as a negative length. With the cast 255 and 51 both give 50, and 12
    // stays 12.
    const int length = qMin<int>(static_cast<unsigned char>(field[0]), 50);
    v.expect(
        text == cp1251::decode(field.sliced(1, length)),
        QStringLiteral("%1: text %2 is not the %3 stored characters").arg(where, text).arg(length));
}

// stored must be exactly the bytes of record n, as the field offsets count from the start of the
// record. n serves only for the failure text.
void checkRecordAsStored(Verdict& v, QByteArrayView stored, const ReceiptRecord& r, qsizetype n) {
    using namespace registerfile;
    const QString at = QStringLiteral("record %1").arg(n);
    auto field = [&](int offset) { return stored.sliced(offset, TextFieldSize); };
    for (int c = 0; c < ColumnCount; ++c)
        checkTextField(v, field(columnOffset(c)), r.cells[c],
                       at + QStringLiteral(" column %1").arg(c));
    checkTextField(v, field(FirmInfoOffset), r.settings.firmInfo, at + QStringLiteral(" firm"));
    checkTextField(v, field(MasterNameOffset), r.settings.masterName,
                   at + QStringLiteral(" master"));
    checkTextField(v, field(MasterContactsOffset), r.settings.masterContacts,
                   at + QStringLiteral(" contacts"));
    checkTextField(v, field(ReceiptTitleOffset), r.settings.receiptTitle,
                   at + QStringLiteral(" title"));
    checkTextField(v, field(CurrencyOffset), r.settings.currency, at + QStringLiteral(" currency"));
    // Compared as signed numbers, so a stored -5 must come out as -5 and not be corrected by the
    // reader.
    v.expect(r.settings.nextReceiptNo == int32At(stored, NextReceiptNoOffset),
             at + QStringLiteral(": next receipt number %1 is not the stored %2")
                      .arg(r.settings.nextReceiptNo)
                      .arg(int32At(stored, NextReceiptNoOffset)));
}

// Goes from input to records, to saved bytes, to records again and to bytes again. The saved bytes
// are compared with the second save and not with the input, because the input may hold filler
// other than 0, while the writer must put 0 there.
QString checkRegisterFile(QByteArrayView input) {
    using registerfile::RecordSize;
    Verdict v;
    bool whole = false;
    const std::vector<ReceiptRecord> records = readRecords(input, &whole);
    // The division drops an unfinished last record: one and a half records count as 1, and a file
    // one byte short of a record as 0.
    const qsizetype wholeRecords = input.size() / RecordSize;
    v.expect(
        qsizetype(records.size()) == wholeRecords,
        QStringLiteral("%1 records taken from %2 bytes").arg(records.size()).arg(input.size()));
    // Records before a cut are still delivered, so the count and the whole flag are checked apart.
    // Empty input has remainder 0 and must read as whole with no records.
    v.expect(whole == (input.size() % RecordSize == 0),
             QStringLiteral("a file of %1 bytes read as %2")
                 .arg(input.size())
                 .arg(whole ? "whole" : "cut"));
    // Stops at the first failure, so a wrong record count keeps the loop from starting. The bound
    // on wholeRecords keeps sliced() within the input.
    for (qsizetype n = 0; n < qsizetype(records.size()) && n < wholeRecords && !v.failed(); ++n)
        checkRecordAsStored(v, input.sliced(n * RecordSize, RecordSize), records[n], n);
    if (v.failed())
        return v.failure();

    bool written = false;
    const QByteArray saved = writeRecords(records, &written);
    v.expect(written, QStringLiteral("writing what was read failed"));
    v.expect(
        saved.size() == qsizetype(records.size()) * RecordSize,
        QStringLiteral("%1 records written as %2 bytes").arg(records.size()).arg(saved.size()));
    // Only records that lie completely in saved are looked at, so a wrong size, already noted
    // above, cannot lead to an index past the end.
    for (qsizetype n = 0; n * RecordSize + RecordSize <= saved.size(); ++n)
        v.expect(saved.at(n * RecordSize + registerfile::FillerOffset) == 0 &&
                     saved.at(n * RecordSize + registerfile::FillerOffset + 1) == 0,
                 QStringLiteral("record %1: filler bytes not 0").arg(n));
    bool wholeAgain = false;
    const std::vector<ReceiptRecord> reread = readRecords(saved, &wholeAgain);
    v.expect(wholeAgain && reread == records,
             QStringLiteral("what was written reads back different"));
    bool writtenAgain = false;
    // The left side of && runs first and sets writtenAgain, which the right side then reads; the
    // two must keep this order.
    v.expect(writeRecords(reread, &writtenAgain) == saved && writtenAgain,
             QStringLiteral("saving what was read back gives other bytes"));
    return v.failure();
}

// ---- font file ----

void checkFontAsStored(Verdict& v, QByteArrayView stored, const FontRecord& record) {
    using namespace fontfile;
    // An entry holds the handle at 0, the height at 4, pitch, style and character set at 8 to 10,
    // the face length at 11, the face from 12 and a reserved byte at 43. The three entries follow
    // each other, with the colours at ColoursOffset.
    for (int e = 0; e < 3; ++e) {
        const QByteArrayView entry = stored.sliced(e * EntrySize, EntrySize);
        const FontEntry& f = record.entries[e];
        const QString at = QStringLiteral("font entry %1").arg(e);
        v.expect(f.handle == int32At(entry, 0) && f.height == int32At(entry, 4),
                 at + QStringLiteral(": handle or height not as stored"));
        // The casts to quint8 keep values above 127 positive where char is signed; character set
        // 204 would otherwise compare as -52.
        v.expect(f.pitch == quint8(entry[8]) && f.style == quint8(entry[9]) &&
                     f.charset == quint8(entry[10]),
                 at + QStringLiteral(": pitch, style or character set not as stored"));
        // A length byte above MaxFaceLength is cut to it, so the expected face never takes in the
        // reserved byte behind the field.
        const int length = qMin<int>(quint8(entry[11]), MaxFaceLength);
        v.expect(f.face == cp1251::decode(entry.sliced(12, length)),
                 at + QStringLiteral(": face %1 is not the %2 stored characters")
                          .arg(f.face)
                          .arg(length));
        v.expect(f.reserved == quint8(entry[43]), at + QStringLiteral(": reserved byte lost"));
    }
    // Colours are unsigned. A value with the top bit set, such as 0xFF000008, is negative as
    // qint32, and the cast to quint32 restores it.
    for (int c = 0; c < 3; ++c)
        v.expect(record.colors[c] == quint32(int32At(stored, ColoursOffset + 4 * c)),
                 QStringLiteral("font colour %1 not as stored").arg(c));
}

// Only the size decides whether a font record is accepted: anything shorter than RecordSize must
// be refused, and bytes after the first record are allowed. The same input goes through
// decodeFontRecord and through readFontRecord on a device, and both must agree.
QString checkFontFile(QByteArrayView input) {
    Verdict v;
    const std::optional<FontRecord> decoded = decodeFontRecord(input);
    QByteArray copy = input.toByteArray();
    QBuffer in(&copy);
    in.open(QIODevice::ReadOnly);
    const std::optional<FontRecord> read = readFontRecord(in);
    v.expect(decoded.has_value() == (input.size() >= fontfile::RecordSize),
             QStringLiteral("%1 bytes %2 as a font record")
                 .arg(input.size())
                 .arg(decoded ? "taken" : "refused"));
    // Two empty optionals compare equal, so this also requires that both ways refuse the same
    // input.
    v.expect(read == decoded, QStringLiteral("reading the device and decoding the bytes differ"));
    // Refused input ends here with an empty failure when refusing was right. Below this line
    // decoded holds a value and may be dereferenced.
    if (!decoded || v.failed())
        return v.failure();
    checkFontAsStored(v, input, *decoded);

    const QByteArray encoded = encodeFontRecord(*decoded);
    v.expect(encoded.size() == fontfile::RecordSize,
             QStringLiteral("font record encoded as %1 bytes").arg(encoded.size()));
    bool written = false;
    // bufferBytes sets written while the left side of && is worked out, before the right side
    // reads it.
    v.expect(bufferBytes([&](QIODevice& d) { return writeFontRecord(d, *decoded); }, &written) ==
                     encoded &&
                 written,
             QStringLiteral("writing the font record gives other bytes than encoding it"));
    const std::optional<FontRecord> reread = decodeFontRecord(encoded);
    v.expect(reread == decoded, QStringLiteral("the font record reads back different"));
    // The test of reread comes first because dereferencing an empty optional is undefined.
    v.expect(reread && encodeFontRecord(*reread) == encoded,
             QStringLiteral("saving the font record read back gives other bytes"));
    return v.failure();
}

// ---- colour file ----

QString checkColourFile(QByteArrayView input) {
    Verdict v;
    const std::optional<ColourRecord> decoded = decodeColourRecord(input);
    QByteArray copy = input.toByteArray();
    QBuffer in(&copy);
    in.open(QIODevice::ReadOnly);
    v.expect(decoded.has_value() == (input.size() >= colourfile::RecordSize),
             QStringLiteral("%1 bytes %2 as a colour record")
                 .arg(input.size())
                 .arg(decoded ? "taken" : "refused"));
    // The device is read only here, from its start, and must give what decoding the bytes gave, a
    // refusal included.
    v.expect(readColourRecord(in) == decoded,
             QStringLiteral("reading the device and decoding the bytes differ"));
    if (!decoded || v.failed())
        return v.failure();
    // Every byte of the record means something or is written back as read, so the record
    // must come out byte for byte as it went in.
    const QByteArray encoded = encodeColourRecord(*decoded);
    // first() is within range here, as a decoded record implies at least RecordSize bytes.
    // Anything after that is left out of the comparison. Both sides are shown in hex, so a
    // differing byte can be found from the message.
    v.expect(
        encoded == input.first(colourfile::RecordSize),
        QStringLiteral("the colour record %1 is written back as %2")
            .arg(QString::fromLatin1(input.first(colourfile::RecordSize).toByteArray().toHex()),
                 QString::fromLatin1(encoded.toHex())));
    bool written = false;
    v.expect(bufferBytes([&](QIODevice& d) { return writeColourRecord(d, *decoded); }, &written) ==
                     encoded &&
                 written,
             QStringLiteral("writing the colour record gives other bytes than encoding it"));
    return v.failure();
}

// ---- text files ----

std::optional<QStringList> readLines(QByteArrayView bytes) {
    QByteArray copy = bytes.toByteArray();
    QBuffer in(&copy);
    in.open(QIODevice::ReadOnly);
    bool complete = false;
    QStringList lines = readTextLines(in, &complete);
    // An incomplete read gives no value at all, so it cannot be mistaken for a text with no lines.
    if (!complete)
        return std::nullopt;
    return lines;
}

// Lines that each end in CR LF and hold no other CR or LF: the form the program writes.
bool inWrittenForm(QByteArrayView bytes) {
    // Empty input passes, as a text of no lines is written as no bytes.
    if (!bytes.isEmpty() && !bytes.endsWith("\r\n"))
        return false;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // Each CR needs an LF right after it and each LF a CR right before it. In "a\r\r\n" the
        // first CR is followed by another CR, so the text is not in written form. The tests of i
        // against the ends come first to keep the neighbour's index in range.
        if (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'))
            return false;
        if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r'))
            return false;
    }
    return true;
}

// No bytes are refused as text, so unlike the record formats a missing result is itself a failure.
QString checkTextFile(QByteArrayView input) {
    Verdict v;
    const std::optional<QStringList> lines = readLines(input);
    if (!v.expect(lines.has_value(), QStringLiteral("a text held in memory read as incomplete")))
        return v.failure();
    for (const QString& line : *lines)
        v.expect(!line.contains(QLatin1Char('\r')) && !line.contains(QLatin1Char('\n')),
                 QStringLiteral("a line read holds a line end"));
    const QByteArray saved = textFileBytes(*lines);
    bool written = false;
    v.expect(bufferBytes([&](QIODevice& d) { return writeTextLines(d, *lines); }, &written) ==
                     saved &&
                 written,
             QStringLiteral("writing the lines gives other bytes than textFileBytes"));
    // Compares optionals: lines has a value here, so an incomplete second read fails too.
    v.expect(readLines(saved) == lines, QStringLiteral("the lines read back different"));
    // Other input, such as "first\r\nsecond" without a last line end, may be saved in another form
    // and is held only to the checks above.
    if (inWrittenForm(input))
        v.expect(saved == input,
                 QStringLiteral("a file in the written form is saved back changed"));
    return v.failure();
}

// ---- register journal ----

// An entry the start takes is exactly what writing it gives, and whatever register it meets,
// the repair it asks for stays within that register and the entry's record.
QString checkRegisterJournal(QByteArrayView input) {
    using namespace registerjournal;
    const std::optional<Entry> entry = decodeEntry(input);
    // Refusing an entry breaks nothing, whatever its size, so the checks below concern accepted
    // entries only.
    if (!entry)
        return {};
    Verdict v;
    // The comparison covers the whole input, so an accepted entry can have no bytes left over
    // behind it.
    v.expect(encodeEntry(*entry) == input, QStringLiteral("the entry is not written back as read"));
    v.expect(entry->record.size() == registerfile::RecordSize &&
                 entry->before.size() == registerfile::RecordSize,
             QStringLiteral("an entry's records are not whole"));
    // The register sizes tried are empty, ending just where the entry's record begins, one byte
    // into that record, and ending just after it.
    for (const qint64 size :
         {qint64(0), entry->offset, entry->offset + 1, entry->offset + registerfile::RecordSize}) {
        const Repair repair = repairFor(*entry, size, entry->before);
        // Reads as "if the repair is a cut, then": the register must reach past the offset and the
        // step must be an append. At size == offset a cut would remove nothing, so it must not be
        // asked for.
        v.expect(repair != Repair::CutAtOffset ||
                     (size > entry->offset && entry->step == Step::Append),
                 QStringLiteral("a cut that does not shorten the register"));
    }
    return v.failure();
}

} // namespace

namespace roundtrip {

// There is no default case, so a compiler that warns about unhandled enum values can point out a
// parser added without a name. The names are also the folder names make_seeds creates.
QString nameOf(Parser parser) {
    switch (parser) {
    case Parser::Register:
        return QStringLiteral("register_file");
    case Parser::Font:
        return QStringLiteral("font_file");
    case Parser::Colour:
        return QStringLiteral("colour_file");
    case Parser::Text:
        return QStringLiteral("text_file");
    case Parser::Journal:
        return QStringLiteral("register_journal");
    }
    return {};
}

// Searches AllParsers through nameOf, so the two directions cannot drift apart; a parser missing
// from that array is not found. The match is exact, including case.
std::optional<Parser> parserNamed(QStringView name) {
    for (Parser p : AllParsers)
        if (nameOf(p) == name)
            return p;
    return std::nullopt;
}

// A value outside the enum gives a text, not an empty string, since empty would count as a pass.
QString check(Parser parser, QByteArrayView input) {
    switch (parser) {
    case Parser::Register:
        return checkRegisterFile(input);
    case Parser::Font:
        return checkFontFile(input);
    case Parser::Colour:
        return checkColourFile(input);
    case Parser::Text:
        return checkTextFile(input);
    case Parser::Journal:
        return checkRegisterJournal(input);
    }
    return QStringLiteral("unknown parser");
}

} // namespace roundtrip
