#pragma once
// A device that takes or gives only the first `budget` bytes and then fails, for proving
// that codecs stop, report and lose nothing when a disk fills up or a read goes wrong.
#include <QIODevice>
#include <algorithm>
#include <cstring>

class FailingDevice : public QIODevice {
public:
    // Reading hands out `content`, but fails once `budget` bytes were given; writing fails
    // once `budget` bytes were taken (the bytes up to the budget are kept in written()).
    explicit FailingDevice(qint64 budget, QByteArray content = {})
        : m_budget(budget), m_content(std::move(content)) {
        open(QIODevice::ReadWrite | QIODevice::Unbuffered);
    }
    const QByteArray& written() const { return m_written; }
    bool isSequential() const override { return true; }
    bool atEnd() const override { return m_readPos >= m_content.size(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        if (m_readPos >= m_budget && m_readPos < m_content.size())
            return -1;
        const qint64 n = std::min({maxSize, m_content.size() - m_readPos, m_budget - m_readPos});
        std::memcpy(data, m_content.constData() + m_readPos, size_t(std::max<qint64>(n, 0)));
        m_readPos += std::max<qint64>(n, 0);
        return std::max<qint64>(n, 0);
    }
    qint64 writeData(const char* data, qint64 size) override {
        const qint64 room = m_budget - m_written.size();
        if (room <= 0)
            return -1;
        const qint64 n = std::min(size, room);
        m_written.append(data, n);
        return n;
    }

private:
    qint64 m_budget;
    QByteArray m_content;
    QByteArray m_written;
    qint64 m_readPos = 0;
};
