/*
 * Supplies the current time through one replaceable pointer shared by the whole program, and
 * converts dates to and from their fixed text form.
 */
#include "platform/clock.h"

namespace {
class SystemClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};
// Null means the system clock. The pointer does not own its clock, so a replacement must outlive
// its use here.
const Clock* current = nullptr;
} // namespace

Clock& systemClock() {
    static SystemClock instance;
    return instance;
}

const Clock& programClock() { return current ? *current : systemClock(); }

void setClock(const Clock* replacement) { current = replacement; }

QString dateText(const QDate& date) { return date.toString(QStringLiteral("dd.MM.yyyy")); }

std::optional<QDate> dateOfText(const QString& text) {
    if (text.size() != 10 || text[2] != QLatin1Char('.') || text[5] != QLatin1Char('.'))
        return std::nullopt;
    // Reads ASCII digits only and gives -1 at the first other character, so a sign or a blank is
    // refused.
    auto number = [&text](qsizetype from, qsizetype length) {
        int value = 0;
        for (qsizetype i = from; i < from + length; ++i) {
            const char16_t digit = text[i].unicode();
            if (digit < u'0' || digit > u'9')
                return -1;
            value = value * 10 + (digit - u'0');
        }
        return value;
    };
    const int year = number(6, 4), month = number(3, 2), day = number(0, 2);
    if (year < 0 || month < 0 || day < 0)
        return std::nullopt;
    const QDate date(year, month, day);
    // Digits alone do not make a date: "31.02.2031" gets this far and is refused here.
    if (!date.isValid())
        return std::nullopt;
    return date;
}
