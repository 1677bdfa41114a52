#pragma once
// The current date and time come from one replaceable source, so a test can stand at
// midnight or in 2031.
#include <QDateTime>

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
