#include "platform/codepage1251.h"

#include <algorithm>
#include <array>

namespace {
// Unicode of the bytes 0x80..0xFF. Byte 0x98 has no character in the code page; it is kept
// as the C1 control of the same value so that every byte reads back as itself.
constexpr std::array<char16_t, 128> upperHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039,
    0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408,
    0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB,
    0x0458, 0x0405, 0x0455, 0x0457, 0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423,
    0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, 0x0438, 0x0439, 0x043A, 0x043B,
    0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

// The Unicode of every byte, so that decoding is one load per byte with no branch.
struct ForwardTable {
    std::array<char16_t, 256> charOf{};
    constexpr ForwardTable() {
        for (int i = 0; i < 128; ++i)
            charOf[i] = static_cast<char16_t>(i);
        for (int i = 0; i < 128; ++i)
            charOf[128 + i] = upperHalf[i];
    }
};
constexpr ForwardTable forwardTable;

// Reverse lookup for every 16-bit character, built once; 0 means "not in the code page"
// (except for the character 0 itself).
struct ReverseTable {
    std::array<unsigned char, 0x10000> byteOf{};
    ReverseTable() {
        for (int i = 1; i < 128; ++i)
            byteOf[i] = static_cast<unsigned char>(i);
        for (int i = 0; i < 128; ++i)
            byteOf[upperHalf[i]] = static_cast<unsigned char>(0x80 + i);
    }
};

const ReverseTable& reverseTable() {
    static const ReverseTable table;
    return table;
}
} // namespace

namespace cp1251 {

QChar toUnicode(unsigned char byte) {
    return QChar(forwardTable.charOf[byte]);
}

QString decode(QByteArrayView bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    for (char c : bytes)
        *out++ = forwardTable.charOf[static_cast<unsigned char>(c)];
    return text;
}

qsizetype encodeInto(QStringView text, char* out, qsizetype capacity) {
    const auto& byteOf = reverseTable().byteOf;
    const char16_t* in = text.utf16();
    const qsizetype size = text.size();
    // Nearly every text is all in the code page: one load per character, input and output
    // in step, until a character that is not.
    qsizetype i = 0;
    for (const qsizetype end = std::min(size, capacity); i < end; ++i) {
        const unsigned char b = byteOf[in[i]];
        if (b == 0 && in[i] != 0)
            break;
        out[i] = static_cast<char>(b);
    }
    qsizetype written = i;
    for (; i < size && written < capacity; ++i) {
        const char16_t u = in[i];
        const unsigned char b = byteOf[u];
        if (b != 0 || u == 0) {
            out[written++] = static_cast<char>(b);
            continue;
        }
        // A character beyond the 16-bit range is one character and becomes one '?'.
        if (QChar::isHighSurrogate(u) && i + 1 < size && QChar::isLowSurrogate(in[i + 1]))
            ++i;
        out[written++] = '?';
    }
    return written;
}

QByteArray encode(QStringView text) {
    QByteArray bytes(text.size(), Qt::Uninitialized);
    bytes.truncate(encodeInto(text, bytes.data(), bytes.size()));
    return bytes;
}

} // namespace cp1251
