#include "register/font_file.h"

#include "platform/codepage1251.h"
#include "platform/colour_value.h"
#include "platform/safe_write.h"

#include <QFontMetrics>
#include <QIODevice>
#include <QVariant>
#include <QWidget>
#include <QtEndian>
#include <cmath>
#include <cstring>

using namespace fontfile;

namespace {
constexpr quint8 CyrillicCharset = 204;
constexpr quint8 FixedPitch = 2;
// QFont has no character set, no pitch of its own beyond "fixed", and no colour: the stored
// values ride on the control so that saving writes back what was applied.
constexpr const char* CharsetProperty = "zavlinFontCharset";
constexpr const char* PitchProperty = "zavlinFontPitch";
constexpr const char* ColourProperty = "zavlinFontColour";
// A height of 0 or a positive cell height has no exact QFont counterpart: the stored height
// and the size it was made into ride along, so an unchanged font writes back its own height.
constexpr const char* HeightProperty = "zavlinFontHeight";
constexpr const char* AppliedSizeProperty = "zavlinFontAppliedSize";

double sizeKey(const QFont& font) {
    return font.pixelSize() > 0 ? font.pixelSize() : -font.pointSizeF();
}

enum StyleBit : quint8 { Bold = 1, Italic = 2, Underline = 4, StrikeOut = 8 };

void encodeEntry(const FontEntry& entry, char* data) {
    qToLittleEndian<qint32>(entry.handle, data + 0);
    qToLittleEndian<qint32>(entry.height, data + 4);
    data[8] = static_cast<char>(entry.pitch);
    data[9] = static_cast<char>(entry.style);
    data[10] = static_cast<char>(entry.charset);
    const QByteArray face = cp1251::encode(entry.face).left(MaxFaceLength);
    data[11] = static_cast<char>(face.size());
    std::memcpy(data + 12, face.constData(), static_cast<size_t>(face.size()));
    data[43] = static_cast<char>(entry.reserved);
}

FontEntry decodeEntry(const char* data) {
    FontEntry entry;
    entry.handle = qFromLittleEndian<qint32>(data + 0);
    entry.height = qFromLittleEndian<qint32>(data + 4);
    entry.pitch = static_cast<quint8>(data[8]);
    entry.style = static_cast<quint8>(data[9]);
    entry.charset = static_cast<quint8>(data[10]);
    const int length = std::min<int>(static_cast<unsigned char>(data[11]), MaxFaceLength);
    entry.face = cp1251::decode(QByteArrayView(data + 12, length));
    entry.reserved = static_cast<quint8>(data[43]);
    return entry;
}

// A positive height is the cell height, ascent and descent together: find the pixel size
// whose cell comes nearest to it.
int pixelSizeForCellHeight(QFont font, int cellHeight) {
    font.setPixelSize(cellHeight);
    const int measured = QFontMetrics(font).height();
    if (measured <= 0)
        return cellHeight;
    return std::max(1, static_cast<int>(std::lround(double(cellHeight) * cellHeight / measured)));
}

void applyHeight(QFont& font, qint32 height) {
    if (height < 0)
        font.setPixelSize(-height);
    else if (height > 0)
        font.setPixelSize(pixelSizeForCellHeight(font, height));
    else
        font.setPointSizeF(QFont().pointSizeF()); // the platform's default height
}

template <typename T> T propertyOr(const QWidget& control, const char* name, T fallback) {
    const QVariant value = control.property(name);
    return value.isValid() ? value.value<T>() : fallback;
}
} // namespace

QByteArray encodeFontRecord(const FontRecord& record) {
    QByteArray bytes(RecordSize, '\0');
    char* data = bytes.data();
    for (int i = 0; i < 3; ++i) {
        encodeEntry(record.entries[i], data + i * EntrySize);
        qToLittleEndian<quint32>(record.colors[i], data + ColoursOffset + 4 * i);
    }
    return bytes;
}

std::optional<FontRecord> decodeFontRecord(QByteArrayView bytes) {
    if (bytes.size() < RecordSize)
        return std::nullopt;
    FontRecord record;
    for (int i = 0; i < 3; ++i) {
        record.entries[i] = decodeEntry(bytes.data() + i * EntrySize);
        record.colors[i] = qFromLittleEndian<quint32>(bytes.data() + ColoursOffset + 4 * i);
    }
    return record;
}

std::optional<FontRecord> readFontRecord(QIODevice& device) {
    return decodeFontRecord(device.read(RecordSize));
}

bool writeFontRecord(QIODevice& device, const FontRecord& record) {
    return writeAll(device, encodeFontRecord(record));
}

QFont fontFromEntry(QFont font, const FontEntry& entry) {
    applyHeight(font, entry.height);
    font.setFixedPitch(entry.pitch == FixedPitch);
    font.setBold(entry.style & Bold);
    font.setItalic(entry.style & Italic);
    font.setUnderline(entry.style & Underline);
    font.setStrikeOut(entry.style & StrikeOut);
    if (!entry.face.isEmpty())
        font.setFamily(entry.face);
    return font;
}

FontEntry entryFromFont(const QFont& font, quint8 charset) {
    FontEntry entry;
    entry.height = font.pixelSize() > 0
                       ? -font.pixelSize()
                       : -static_cast<qint32>(std::lround(font.pointSizeF() * 96.0 / 72.0));
    entry.pitch = font.fixedPitch() ? FixedPitch : 0;
    entry.style = static_cast<quint8>((font.bold() ? Bold : 0) | (font.italic() ? Italic : 0) |
                                      (font.underline() ? Underline : 0) |
                                      (font.strikeOut() ? StrikeOut : 0));
    entry.charset = charset;
    entry.face = font.family().left(MaxFaceLength);
    return entry;
}

namespace {
void setTextColour(QWidget& control, quint32 colour) {
    QPalette palette = control.palette();
    const QColor shown = colourFromValue(colour);
    palette.setColor(QPalette::Text, shown);
    palette.setColor(QPalette::WindowText, shown);
    control.setPalette(palette);
    control.setProperty(ColourProperty, colour);
}
} // namespace

void applyFontEntry(QWidget& control, const FontEntry& entry, quint32 colour) {
    const QFont font = fontFromEntry(control.font(), entry);
    control.setFont(font);
    control.setProperty(HeightProperty, entry.height);
    control.setProperty(AppliedSizeProperty, sizeKey(font));
    control.setProperty(PitchProperty, entry.pitch);
    control.setProperty(CharsetProperty, entry.charset);
    setTextColour(control, colour);
}

FontEntry fontEntryOf(const QWidget& control) {
    FontEntry entry = entryFromFont(control.font(),
                                    propertyOr<quint8>(control, CharsetProperty, CyrillicCharset));
    // A variable pitch read from the file is written back as read; fixed follows the font.
    const quint8 pitch = propertyOr<quint8>(control, PitchProperty, 0);
    if (!control.font().fixedPitch() && pitch != FixedPitch)
        entry.pitch = pitch;
    const QVariant height = control.property(HeightProperty);
    if (height.isValid() &&
        control.property(AppliedSizeProperty).toDouble() == sizeKey(control.font()))
        entry.height = height.toInt();
    entry.handle = static_cast<qint32>(qHash(control.font().key()) & 0x7FFFFFFF);
    return entry;
}

quint32 fontColourOf(const QWidget& control) {
    const QColor shown = control.palette().color(QPalette::Text);
    const QVariant stored = control.property(ColourProperty);
    // The stored value keeps a system colour a system colour as long as it is what is shown.
    if (stored.isValid() && colourFromValue(stored.toUInt()) == shown)
        return stored.toUInt();
    return valueFromColour(shown);
}

FontChoice fontChoiceOf(const QWidget& control) {
    return FontChoice{control.font(), colourFromValue(fontColourOf(control))};
}

void setControlFont(QWidget& control, const QFont& font, const QColor& colour, quint8 charset) {
    // A font confirmed as it stood changes nothing: the height, pitch, character set and
    // colour value it was read with are written back as they were.
    if (font == control.font() && colour == colourFromValue(fontColourOf(control)))
        return;
    control.setFont(font);
    control.setProperty(HeightProperty, QVariant()); // the chosen font's own size counts now
    control.setProperty(PitchProperty, font.fixedPitch() ? FixedPitch : 0);
    control.setProperty(CharsetProperty, charset);
    setTextColour(control, valueFromColour(colour));
}
