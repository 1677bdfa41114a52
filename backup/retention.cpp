/*
 * Marks the copies that stay in a list of flags that start false and are only ever raised, so the
 * day, month and before-restore rules add up and none can undo another. The input needs no
 * sorting, since newestOf scans all of it for each day and month.
 */
#include "backup/retention.h"

#include <QSet>
#include <algorithm>

namespace {
// Numbers months in one run across years: December 2025 is 24311 and January 2026 is 24312.
int monthIndex(const QDate& date) {
    return date.year() * 12 + date.month() - 1;
}

// The index of the newest copy among those `inGroup` accepts, or -1.
template <typename Accept> int newestOf(const QList<CopyStamp>& copies, Accept inGroup) {
    int newest = -1;
    // On equal times the later index wins, so order in the list decides between copies of one
    // minute.
    for (int i = 0; i < copies.size(); ++i)
        if (inGroup(copies[i]) && (newest < 0 || copies[i].made >= copies[newest].made))
            newest = i;
    return newest;
}

// The KeptDays most recent days, up to today, on which a copy was made.
QSet<QDate> recentCopyDays(const QList<CopyStamp>& copies, const QDate& today) {
    QList<QDate> days;
    for (const CopyStamp& copy : copies)
        if (copy.made.date() <= today && !days.contains(copy.made.date()))
            days << copy.made.date();
    std::sort(days.begin(), days.end(), std::greater<>());
    // Without the min, resize would pad a shorter list with null dates.
    days.resize(std::min<qsizetype>(days.size(), KeptDays));
    return QSet<QDate>(days.begin(), days.end());
}
} // namespace

QList<bool> keptCopies(const QList<CopyStamp>& copies, const QDate& today) {
    QList<bool> kept(copies.size(), false);
    const QSet<QDate> days = recentCopyDays(copies, today);
    for (int i = 0; i < copies.size(); ++i) {
        const QDate day = copies[i].made.date();
        if (day > today || (copies[i].beforeRestore && days.contains(day)))
            kept[i] = true;
    }
    for (const QDate& day : days)
        if (const int i =
                newestOf(copies, [&](const CopyStamp& c) { return c.made.date() == day; });
            i >= 0)
            kept[i] = true;
    // For a day in March 2026 this runs from April 2025 to March 2026.
    for (int month = monthIndex(today) - KeptMonths + 1; month <= monthIndex(today); ++month)
        if (const int i = newestOf(
                copies, [&](const CopyStamp& c) { return monthIndex(c.made.date()) == month; });
            i >= 0)
            kept[i] = true;
    return kept;
}
