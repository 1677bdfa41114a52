#include "platform/clock.h"

namespace {
class SystemClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};
const Clock* current = nullptr;
} // namespace

Clock& systemClock() {
    static SystemClock instance;
    return instance;
}

const Clock& programClock() { return current ? *current : systemClock(); }

void setClock(const Clock* replacement) { current = replacement; }

QString dateText(const QDate& date) { return date.toString(QStringLiteral("dd.MM.yyyy")); }
