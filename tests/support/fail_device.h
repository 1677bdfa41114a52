#pragma once
// A write-only device that misbehaves on purpose, to prove that a save which meets a fault
// halfway reports it and replaces nothing. It keeps what reached it in memory.
#include <QIODevice>

class FailDevice : public QIODevice {
    Q_OBJECT
public:
    enum class Fault {
        None,        // accepts everything
        FailAfter,   // writeData() returns -1 once `limit` bytes are in
        ShortWrite,  // writeData() takes less than asked once `limit` bytes are in, then errors
        FailFlush,   // accepts every byte, but the flush after them fails
    };

    explicit FailDevice(Fault fault = Fault::None, qint64 limit = 0, QObject* parent = nullptr);

    QByteArray written() const { return m_written; }
    // How many write calls reached the device, whether they succeeded or not.
    int writeCalls() const { return m_writeCalls; }
    bool faultHit() const { return m_faultHit; }

    // QIODevice has no virtual flush(); a writer that must know its bytes are down asks this.
    bool flushDevice();

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    Fault m_fault;
    qint64 m_limit;
    QByteArray m_written;
    int m_writeCalls = 0;
    bool m_faultHit = false;
};
