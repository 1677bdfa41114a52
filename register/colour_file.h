#pragma once
// The colour file "color.dat": one 20-byte record, the four status colours and the row-fill
// switch, little-endian. The three reserved bytes are written back as they were read.
#include "register/colour_record.h"

#include <QByteArray>
#include <optional>

class QIODevice;

namespace colourfile {
constexpr int RecordSize = 20;
}

QByteArray encodeColourRecord(const ColourRecord& record);
// Needs at least RecordSize bytes.
std::optional<ColourRecord> decodeColourRecord(QByteArrayView bytes);
// The record, or nullopt when the device holds fewer than 20 bytes or fails.
std::optional<ColourRecord> readColourRecord(QIODevice& device);
bool writeColourRecord(QIODevice& device, const ColourRecord& record);
