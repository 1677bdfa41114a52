#pragma once
// Which backup copies stay: the newest copy of each of the 7 most recent days that have a
// copy, and the newest copy of each of the 12 calendar months up to the current one. A copy
// kept just before a restore stays as long as its day is one of those 7 days, even when a
// later copy of the same day exists, so that a restore can always be undone for a week.
// A copy dated after today (the clock was set wrong when it was made) is never removed and
// does not count among the 7 days.
#include <QDateTime>
#include <QList>

struct CopyStamp {
    QDateTime made;
    bool beforeRestore = false;
};

constexpr int KeptDays = 7;
constexpr int KeptMonths = 12;

// For each copy, in the order given: true when the rule keeps it.
QList<bool> keptCopies(const QList<CopyStamp>& copies, const QDate& today);
