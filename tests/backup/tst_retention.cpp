// The retention rule over dates: the newest copy of each of the 7 most recent days with a
// copy, the newest of each of the last 12 calendar months, a copy kept before a restore for as
// long as its day is among the 7, and copies dated after today always.
#include "backup/retention.h"

#include <QTest>

namespace {
// "2026-12-22 09:30", with " R" for a copy kept before a restore.
CopyStamp stamp(const QString& text) {
    // The first 16 characters hold the date and time, so the mark after them never reaches the
    // date parser. "2026-12-10 14:00 R" gives 14:00 and true; without the mark the flag is false.
    return {QDateTime::fromString(text.left(16), QStringLiteral("yyyy-MM-dd HH:mm")),
            text.endsWith(QLatin1String(" R"))};
}

// Both ends are included: 4 to 10 December gives seven texts, oldest first, in the form stamp()
// reads.
QStringList days(const QDate& first, const QDate& last,
                 const QString& time = QStringLiteral("09:30")) {
    QStringList out;
    for (QDate d = first; d <= last; d = d.addDays(1))
        out << d.toString(Qt::ISODate) + QLatin1Char(' ') + time;
    return out;
}

// Runs the rule on texts and returns the kept ones in the order given, so the expected lists must
// follow the order of the input. keptCopies() answers with one flag per stamp at the same index,
// which lets the loop pick straight from copies.
QStringList kept(const QStringList& copies, const QDate& today) {
    QList<CopyStamp> stamps;
    for (const QString& c : copies)
        stamps << stamp(c);
    const QList<bool> keep = keptCopies(stamps, today);
    QStringList out;
    for (int i = 0; i < copies.size(); ++i)
        if (keep[i])
            out << copies[i];
    return out;
}
} // namespace

class TestRetention : public QObject {
    Q_OBJECT
private slots:
    void rule_data();
    void rule();
    void aYearOfDailyCopies();
};

void TestRetention::rule_data() {
    QTest::addColumn<QStringList>("copies");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("no copies") << QStringList() << QDate(2026, 12, 22) << QStringList();
    QTest::newRow("ten days: the last seven stay")
        << days(QDate(2026, 12, 1), QDate(2026, 12, 10)) << QDate(2026, 12, 10)
        << days(QDate(2026, 12, 4), QDate(2026, 12, 10));
    QTest::newRow("three copies of one day: the newest stays")
        << QStringList{"2026-12-10 08:00", "2026-12-10 12:00", "2026-12-10 18:00"}
        << QDate(2026, 12, 10) << QStringList{"2026-12-10 18:00"};
    QTest::newRow("the copy before a restore stays beside a later one of its day")
        << QStringList{"2026-12-10 09:00", "2026-12-10 14:00 R", "2026-12-10 15:00"}
        << QDate(2026, 12, 10) << QStringList{"2026-12-10 14:00 R", "2026-12-10 15:00"};
    // The days from 2 to 8 December fill all seven places and 8 December is the month's newest, so
    // neither rule holds 1 December and the mark alone does not save it.
    QTest::newRow("the copy before a restore goes with its day")
        << QStringList{"2026-12-01 14:00 R", "2026-12-01 15:00"} +
               days(QDate(2026, 12, 2), QDate(2026, 12, 8))
        << QDate(2026, 12, 8) << days(QDate(2026, 12, 2), QDate(2026, 12, 8));
    QTest::newRow("days without copies do not count: a month away removes nothing new")
        << days(QDate(2026, 10, 1), QDate(2026, 10, 10)) << QDate(2026, 12, 22)
        << days(QDate(2026, 10, 4), QDate(2026, 10, 10));
    QTest::newRow("the month's newest copy stays for the month")
        << QStringList{"2026-11-01 09:30", "2026-11-15 09:30", "2026-11-30 09:30"} +
               days(QDate(2026, 12, 1), QDate(2026, 12, 7))
        << QDate(2026, 12, 7)
        << QStringList{"2026-11-30 09:30"} + days(QDate(2026, 12, 1), QDate(2026, 12, 7));
    // The loop makes 24 copies, January 2025 to December 2026, so mid(12) starts at January 2026.
    // The seven most recent days, June to December, already lie within those twelve months.
    QStringList monthly;
    for (QDate d(2025, 1, 15); d <= QDate(2026, 12, 15); d = d.addMonths(1))
        monthly << d.toString(Qt::ISODate) + QStringLiteral(" 09:30");
    QTest::newRow("one a month for two years: the last twelve months stay")
        << monthly << QDate(2026, 12, 22) << monthly.mid(12);
    // With December 2026 as the first month, January 2026 is the twelfth and December 2025 the
    // thirteenth. Calendar months count, not 365 days: 31 December 2025 is only 356 days back and
    // still goes.
    QTest::newRow("the thirteenth month back goes")
        << QStringList{"2025-11-30 09:30", "2025-12-31 09:30", "2026-01-01 09:30"} +
               days(QDate(2026, 12, 16), QDate(2026, 12, 22))
        << QDate(2026, 12, 22)
        << QStringList{"2026-01-01 09:30"} + days(QDate(2026, 12, 16), QDate(2026, 12, 22));
    // Were the 2031 copy counted among the seven days, 2 December would lose its place.
    QTest::newRow("a copy dated after today stays and takes no day's place")
        << days(QDate(2026, 12, 1), QDate(2026, 12, 8)) + QStringList{"2031-01-01 10:00"}
        << QDate(2026, 12, 8)
        << days(QDate(2026, 12, 2), QDate(2026, 12, 8)) + QStringList{"2031-01-01 10:00"};
    // The seven days are 4 to 10 January, so only the month rule holds 31 December, while 20 to 30
    // December go.
    QTest::newRow("a year's end: December's last day stays into the new year")
        << days(QDate(2026, 12, 20), QDate(2027, 1, 10)) << QDate(2027, 1, 10)
        << QStringList{"2026-12-31 09:30"} + days(QDate(2027, 1, 4), QDate(2027, 1, 10));
}

void TestRetention::rule() {
    QFETCH(QStringList, copies);
    QFETCH(QDate, today);
    QFETCH(QStringList, expected);
    QCOMPARE(kept(copies, today), expected);
}

// The rule applied every day after that day's copy, as the program does, for a year: the
// copies left are the last seven days' and each earlier month's last.
void TestRetention::aYearOfDailyCopies() {
    // Each day's result is the next day's input, so a copy dropped once cannot come back.
    QStringList left;
    const QDate first(2026, 1, 1), last(2026, 12, 31);
    for (QDate day = first; day <= last; day = day.addDays(1)) {
        left << day.toString(Qt::ISODate) + QStringLiteral(" 09:30");
        left = kept(left, day);
    }
    // A month's last day is the first of the next month less one day: month 2 gives 28 February.
    // The loop stops at November because 31 December is already among the final seven days.
    QStringList expected;
    for (int month = 1; month <= 11; ++month)
        expected << QDate(2026, month, 1).addMonths(1).addDays(-1).toString(Qt::ISODate) +
                        QStringLiteral(" 09:30");
    expected += days(QDate(2026, 12, 25), last);
    QCOMPARE(left, expected);
}

QTEST_APPLESS_MAIN(TestRetention)
#include "tst_retention.moc"
