#include "platform/integer_text.h"

#include "platform/program_error.h"

namespace {
// The value of one digit in the base, or -1 when the character is no digit of it.
int digitValue(QChar c, int base) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (base == 16 && u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (base == 16 && u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// Skips a hexadecimal mark ("$", "x", "X", "0x", "0X") at i and gives the base it sets.
int readBase(const QString& text, qsizetype& i) {
    const qsizetype n = text.size();
    if (i < n && (text[i] == u'$' || text[i] == u'x' || text[i] == u'X')) {
        ++i;
        return 16;
    }
    if (i + 1 < n && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        i += 2;
        return 16;
    }
    return 10;
}
} // namespace

std::optional<qint32> tryParseInteger(const QString& text) {
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    const int base = readBase(text, i);
    if (i >= n)
        return std::nullopt;
    // One past the largest magnitude that fits, so that "-2147483648" still does.
    constexpr qint64 limit = qint64(1) << 31;
    qint64 magnitude = 0;
    for (; i < n; ++i) {
        const int digit = digitValue(text[i], base);
        if (digit < 0)
            return std::nullopt;
        magnitude = magnitude * base + digit;
        if (magnitude > limit)
            return std::nullopt;
    }
    const qint64 value = negative ? -magnitude : magnitude;
    if (value > INT32_MAX)
        return std::nullopt;
    return static_cast<qint32>(value);
}

qint32 parseInteger(const QString& text) {
    if (const auto value = tryParseInteger(text))
        return *value;
    throw ProgramError(QStringLiteral("'%1' is not a valid integer value").arg(text));
}
