#pragma once
// The font file "font.dat": one 144-byte record holding three fonts, the table's, the
// warranty terms memo's and the receipt footer memo's, each with its text colour.
#include "platform/dialogs.h"
#include "register/font_record.h"

#include <QByteArray>
#include <QFont>
#include <optional>

class QIODevice;
class QWidget;

namespace fontfile {
constexpr int EntrySize = 44;
constexpr int RecordSize = 144;
constexpr int ColoursOffset = 132;
constexpr int MaxFaceLength = 31;
} // namespace fontfile

QByteArray encodeFontRecord(const FontRecord& record);
// Needs at least RecordSize bytes; a face length above 31 is read as 31.
std::optional<FontRecord> decodeFontRecord(QByteArrayView bytes);
// The record, or nullopt when the device holds fewer than 144 bytes or fails.
std::optional<FontRecord> readFontRecord(QIODevice& device);
bool writeFontRecord(QIODevice& device, const FontRecord& record);

// Applying an entry sets, in this order, the height, the pitch, the style set, the character
// set and the face name, the face only when the stored one is not empty.
QFont fontFromEntry(QFont font, const FontEntry& entry);
// The entry describing a font; the character set is not part of a QFont, so it is given.
FontEntry entryFromFont(const QFont& font, quint8 charset);

// A control's font as the font file sees it. QFont carries no character set and no colour,
// so those two ride on the control: the charset as a property, the colour as its text colour.
// A control that never had one has the designed Cyrillic character set (204).
void applyFontEntry(QWidget& control, const FontEntry& entry, quint32 colour);
FontEntry fontEntryOf(const QWidget& control);
quint32 fontColourOf(const QWidget& control);
// The font and text colour a control shows now: what its font dialog opens with, so the
// dialog always starts from the font as it is, also the one the font file gave it.
FontChoice fontChoiceOf(const QWidget& control);
// What a confirmed font dialog gives a control: face, size, style, colour, character set;
// nothing when the font and colour are the ones the control has.
void setControlFont(QWidget& control, const QFont& font, const QColor& colour,
                    quint8 charset = 204);
