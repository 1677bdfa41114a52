#pragma once
// The current date and time come from one replaceable source, so a test can stand at
// midnight or in 2031.
#include <QDateTime>
#include <optional>

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
};

Clock& systemClock();
// The clock the program reads; setClock(nullptr) goes back to the system clock.
const Clock& programClock();
void setClock(const Clock* clock);

// Date text dd.mm.yyyy, as every date is held, printed and compared.
QString dateText(const QDate& date);
// The date a date text names: exactly two digits, a full stop, two digits, a full stop, four
// digits, and a day that exists. Anything else (a register is also written by hand) is no date.
std::optional<QDate> dateOfText(const QString& text);
