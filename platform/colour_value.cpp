#include "platform/colour_value.h"

QColor colourFromValue(quint32 value) {
    // Placeholder until system colours are mapped: plain values only.
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

quint32 valueFromColour(const QColor& colour) {
    return quint32(colour.red()) | (quint32(colour.green()) << 8) | (quint32(colour.blue()) << 16);
}
