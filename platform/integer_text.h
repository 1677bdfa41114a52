#pragma once
// The one conversion of a text to a whole number the program uses: leading blanks,
// one sign, decimal digits or hexadecimal after "$", "x", "X", "0x", "0X", and the
// signed 32-bit range. Anything else fails.
#include <QString>
#include <optional>

std::optional<qint32> tryParseInteger(const QString& text);
// Throws ProgramError("'<text>' is not a valid integer value") when the text fails.
qint32 parseInteger(const QString& text);
