#pragma once
// 32-bit colour values as the files store them: red in the low byte, then green, then blue.
// With the top byte 0xFF the low byte is the index of a system colour instead (button face,
// an inactive window's border, window text); those are mapped here, in one place, to the
// platform's palette or to Windows' standard values where the platform has none.
#include <QColor>

QColor colourFromValue(quint32 value);
quint32 valueFromColour(const QColor& colour);
