/*
 * Keeps accepted bytes in memory and, by the chosen fault, checks each write against the room left
 * under the limit; the fault flag carries state between writes.
 */
#include "tests/support/fail_device.h"

FailDevice::FailDevice(Fault fault, qint64 limit, QObject* parent)
    : QIODevice(parent), m_fault(fault), m_limit(limit) {}

qint64 FailDevice::readData(char*, qint64) {
    return -1;
}

qint64 FailDevice::writeData(const char* data, qint64 size) {
    ++m_writeCalls;
    const qint64 room = m_limit - m_written.size();
    if (m_fault == Fault::FailAfter && size > room) {
        m_faultHit = true;
        setErrorString(QStringLiteral("No space left on device"));
        return -1;
    }
    // With limit 10 and 8 bytes held, a write of 5 stores 2 and returns 2; the next non-empty
    // write gets -1. A device already full at the first excess write errors straight away.
    if (m_fault == Fault::ShortWrite && size > room) {
        if (m_faultHit || room <= 0) {
            m_faultHit = true;
            setErrorString(QStringLiteral("No space left on device"));
            return -1;
        }
        // The first shortfall is silent, as a full disk reports it: only the count tells.
        m_faultHit = true;
        m_written.append(data, room);
        return room;
    }
    m_written.append(data, size);
    return size;
}
