#pragma once
// The in-memory copy of the font file's one record: the table font, the warranty terms
// font and the receipt footer font, each with its text colour.
#include <QString>
#include <QtGlobal>
#include <array>

struct FontEntry {
    qint32 handle = 0;  // meaningless outside the run that wrote it; never applied
    qint32 height = 0;  // negative: character height in pixels; positive: cell height; 0: default
    quint8 pitch = 0;   // 0 default, 1 variable, 2 fixed
    quint8 style = 0;   // bit 0 bold, bit 1 italic, bit 2 underline, bit 3 strike-out
    quint8 charset = 0; // 0 Western, 1 default, 204 Cyrillic, ...
    QString face;       // at most 31 characters
    quint8 reserved = 0;
    bool operator==(const FontEntry&) const = default;
};

enum FontSlot : int { TableFontSlot = 0, TermsFontSlot = 1, FooterFontSlot = 2 };

struct FontRecord {
    std::array<FontEntry, 3> entries{};
    std::array<quint32, 3> colors{}; // 32-bit colour values, red in the low byte
    bool operator==(const FontRecord&) const = default;
};
