#pragma once
// A write-only device that misbehaves on purpose, to prove that every codec writer reports a
// device that stops taking bytes. It keeps what reached it in memory. (A failing flush has no
// place here: QIODevice has no flush to fail; it is injected under QSaveFile instead, see
// tests/proof/syscall_faults.h.)
#include <QIODevice>

class FailDevice : public QIODevice {
    Q_OBJECT
public:
    enum class Fault {
        None,       // accepts everything
        FailAfter,  // writeData() returns -1 once `limit` bytes are in
        ShortWrite, // writeData() takes less than asked once `limit` bytes are in, then errors
    };

    explicit FailDevice(Fault fault = Fault::None, qint64 limit = 0, QObject* parent = nullptr);

    QByteArray written() const { return m_written; }
    // How many write calls reached the device, whether they succeeded or not.
    int writeCalls() const { return m_writeCalls; }
    bool faultHit() const { return m_faultHit; }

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
