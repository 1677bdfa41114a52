#pragma once
// Every text the program stores is Windows-1251. The table is built in because the
// official Windows builds of Qt carry no ICU, and the files must read the same everywhere.
#include <QByteArray>
#include <QString>

namespace cp1251 {
// A character the code page cannot hold becomes '?'.
QByteArray encode(QStringView text);
// Encodes the first characters of `text` into `out`, at most `capacity` bytes, and returns how
// many were written: the same bytes as encode(text).left(capacity), with no allocation.
qsizetype encodeInto(QStringView text, char* out, qsizetype capacity);
QString decode(QByteArrayView bytes);
// The Unicode character of one code page byte.
QChar toUnicode(unsigned char byte);
} // namespace cp1251
