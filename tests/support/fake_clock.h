#pragma once
// A clock that stands where the test puts it; installs itself while it lives.
#include "platform/clock.h"

class FakeClock : public Clock {
public:
    explicit FakeClock(QDateTime at = QDateTime(QDate(2026, 12, 22), QTime(10, 30, 15)))
        : m_now(std::move(at)) {
        setClock(this);
    }
    ~FakeClock() override { setClock(nullptr); }
    QDateTime now() const override { return m_now; }
    void set(const QDateTime& at) { m_now = at; }

private:
    QDateTime m_now;
};
