/*
 * Converts the colour record to and from its byte layout field by field, so neither struct padding
 * nor the host's byte order reaches the file; the device functions wrap these conversions.
 */
#include "register/colour_file.h"

#include "platform/safe_write.h"

#include <QIODevice>
#include <QtEndian>

using colourfile::RecordSize;

QByteArray encodeColourRecord(const ColourRecord& record) {
    QByteArray bytes(RecordSize, '\0');
    char* data = bytes.data();
    // The default 0x008000 becomes the bytes 00 80 00 00.
    qToLittleEndian<quint32>(record.ready, data + 0);
    qToLittleEndian<quint32>(record.noRepair, data + 4);
    qToLittleEndian<quint32>(record.inRepair, data + 8);
    qToLittleEndian<quint32>(record.issued, data + 12);
    data[16] = static_cast<char>(record.rowFill);
    for (int i = 0; i < 3; ++i)
        data[17 + i] = static_cast<char>(record.reserved[i]);
    return bytes;
}

std::optional<ColourRecord> decodeColourRecord(QByteArrayView bytes) {
    // A failed or short device read arrives here as too few bytes; bytes past the record are
    // ignored.
    if (bytes.size() < RecordSize)
        return std::nullopt;
    const char* data = bytes.data();
    ColourRecord record;
    record.ready = qFromLittleEndian<quint32>(data + 0);
    record.noRepair = qFromLittleEndian<quint32>(data + 4);
    record.inRepair = qFromLittleEndian<quint32>(data + 8);
    record.issued = qFromLittleEndian<quint32>(data + 12);
    // Kept raw, so a value such as 2 survives a round trip.
    record.rowFill = static_cast<quint8>(data[16]);
    for (int i = 0; i < 3; ++i)
        record.reserved[i] = static_cast<quint8>(data[17 + i]);
    return record;
}

std::optional<ColourRecord> readColourRecord(QIODevice& device) {
    // Reads from the device's current position, which must be the record's start.
    const QByteArray bytes = device.read(RecordSize);
    return decodeColourRecord(bytes);
}

bool writeColourRecord(QIODevice& device, const ColourRecord& record) {
    return writeAll(device, encodeColourRecord(record));
}
