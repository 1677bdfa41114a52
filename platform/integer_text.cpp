#include "platform/integer_text.h"

#include "platform/program_error.h"

#include <cctype>

std::optional<qint32> tryParseInteger(const QString& text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i] == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    int base = 10;
    if (i < n && text[i] == QLatin1Char('$')) {
        base = 16;
        ++i;
    } else if (i < n && (text[i] == QLatin1Char('x') || text[i] == QLatin1Char('X'))) {
        base = 16;
        ++i;
    } else if (i + 1 < n && text[i] == QLatin1Char('0') &&
               (text[i + 1] == QLatin1Char('x') || text[i + 1] == QLatin1Char('X'))) {
        base = 16;
        i += 2;
    }
    if (i >= n)
        return std::nullopt;
    qint64 magnitude = 0;
    for (; i < n; ++i) {
        const int digit = text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9')
                              ? text[i].unicode() - '0'
                          : base == 16 && text[i].unicode() < 0x80 && std::isxdigit(text[i].unicode())
                              ? std::tolower(text[i].unicode()) - 'a' + 10
                              : -1;
        if (digit < 0)
            return std::nullopt;
        magnitude = magnitude * base + digit;
        if (magnitude > qint64(1) << 32)
            return std::nullopt;
    }
    const qint64 value = negative ? -magnitude : magnitude;
    if (value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return static_cast<qint32>(value);
}

qint32 parseInteger(const QString& text) {
    if (const auto value = tryParseInteger(text))
        return *value;
    throw ProgramError(QStringLiteral("'%1' is not a valid integer value").arg(text));
}
