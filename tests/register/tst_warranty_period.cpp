// The warranty's end date as the civil code counts it, and what the status bar says of it:
// month ends, leap years, every form the edit and issue dialog writes, hand-written texts.
#include "platform/clock.h"
#include "register/warranty_period.h"

#include <QtTest>

// Each test here is a pair: Qt Test calls the function ending in _data to fill a table, then runs
// the function of the same name once per row. The day counted as today is a table column and not
// the real date, so the results do not depend on when the tests run.
class WarrantyPeriodTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test finds the table by name alone, so a test and its _data function have to be renamed
    // together.
    void endDate_data();
    void endDate();
    void statusText_data();
    void statusText();
    void dateOfText_data();
    void dateOfText();
};

// The column names and types here must match the QFETCH lines in endDate(). The expected end is
// kept as text, so that a row without an end date can simply hold an empty string.
void WarrantyPeriodTest::endDate_data() {
    QTest::addColumn<QString>("issued");
    QTest::addColumn<QString>("period");
    QTest::addColumn<QString>("end"); // empty: no end date
    // Plus N days, months or years: the matching day.
    QTest::newRow("3 months") << "22.12.2026"
                              << "3 месяца"
                              << "22.03.2027";
    // The month carries into the next year: month 12 plus 1 becomes January 2027.
    QTest::newRow("1 month over the new year") << "15.12.2026"
                                               << "1 месяц"
                                               << "15.01.2027";
    QTest::newRow("12 months") << "22.12.2026"
                               << "12 месяцев"
                               << "22.12.2027";
    // More months than a year holds: May plus 14 is month 19, which is July of the next year.
    QTest::newRow("14 months") << "10.05.2026"
                               << "14 месяцев"
                               << "10.07.2027";
    // One year has to end on the same day as the 12 months above.
    QTest::newRow("1 year") << "22.12.2026"
                            << "1 год"
                            << "22.12.2027";
    QTest::newRow("2 years") << "01.06.2026"
                             << "2 года"
                             << "01.06.2028";
    QTest::newRow("5 years") << "01.06.2026"
                             << "5 лет"
                             << "01.06.2031";
    // The day of issue itself is not counted, so one day from the 22nd ends on the 23rd.
    QTest::newRow("1 day") << "22.12.2026"
                           << "1 день"
                           << "23.12.2026";
    QTest::newRow("2 days") << "22.12.2026"
                            << "2 дня"
                            << "24.12.2026";
    // 21 days reach 31.01 and the other 24 run into February, giving 24.02. The count is in real
    // days and not in a month and a half.
    QTest::newRow("45 days") << "10.01.2026"
                             << "45 дней"
                             << "24.02.2026";
    QTest::newRow("1 day over the year's end") << "31.12.2026"
                                               << "1 день"
                                               << "01.01.2027";
    // Days across February count its 28 or 29 days.
    QTest::newRow("1 day after 28.02 of a common year") << "28.02.2023"
                                                        << "1 день"
                                                        << "01.03.2023";
    QTest::newRow("1 day after 28.02 of a leap year") << "28.02.2024"
                                                      << "1 день"
                                                      << "29.02.2024";
    // 14 days reach 29.02.2024 and the other 16 end on 16.03. In a common year the same period
    // would end on 17.03.
    QTest::newRow("30 days over a leap February") << "15.02.2024"
                                                  << "30 дней"
                                                  << "16.03.2024";
    // A matching day the month does not have: the month's last day.
    QTest::newRow("31.01 + 1 month, leap year") << "31.01.2024"
                                                << "1 месяц"
                                                << "29.02.2024";
    QTest::newRow("31.01 + 1 month, common year") << "31.01.2025"
                                                  << "1 месяц"
                                                  << "28.02.2025";
    QTest::newRow("31.03 + 1 month") << "31.03.2026"
                                     << "1 месяц"
                                     << "30.04.2026";
    // February 2027 has 28 days, so day 31 is cut to 28; the next row lands in leap February 2028
    // and is cut to 29.
    QTest::newRow("31.08 + 6 months") << "31.08.2026"
                                      << "6 месяцев"
                                      << "28.02.2027";
    QTest::newRow("30.11 + 3 months into a leap year") << "30.11.2027"
                                                       << "3 месяца"
                                                       << "29.02.2028";
    QTest::newRow("31.05 + 1 month: 30 June") << "31.05.2026"
                                              << "1 месяц"
                                              << "30.06.2026";
    // The matching day is missing in 2025, and the end moves back to 28.02, not forward to 01.03.
    QTest::newRow("29.02 + 1 year") << "29.02.2024"
                                    << "1 год"
                                    << "28.02.2025";
    // 2028 is a leap year again, so the 29th exists and nothing is cut.
    QTest::newRow("29.02 + 4 years") << "29.02.2024"
                                     << "4 года"
                                     << "29.02.2028";
    QTest::newRow("29.02 + 12 months") << "29.02.2024"
                                       << "12 месяцев"
                                       << "28.02.2025";
    // The count as the dialog converts it; the blanks of a hand-written cell.
    QTest::newRow("count typed as 007") << "01.03.2026"
                                        << "007 дней"
                                        << "08.03.2026";
    // A leading $ marks a hexadecimal count: $A is 10, and 01.03 plus 10 days is 11.03.
    QTest::newRow("count in hexadecimal") << "01.03.2026"
                                          << "$A дней"
                                          << "11.03.2026";
    QTest::newRow("blanks around and between") << "01.03.2026"
                                               << "  3   месяца "
                                               << "01.06.2026";
    // Any of the known word forms names the unit; its grammar is not checked against the count, so
    // this is read as 5 days.
    QTest::newRow("a form that does not fit the count") << "01.03.2026"
                                                        << "5 день"
                                                        << "06.03.2026";
    // 31.12.9999 is the latest date that fits a four-digit year. The row "days past the year 9999"
    // takes one more day and expects no end date.
    QTest::newRow("the last day a date text holds") << "30.12.9999"
                                                    << "1 день"
                                                    << "31.12.9999";
    // No end date.
    QTest::newRow("no period") << "22.12.2026"
                               << ""
                               << "";
    QTest::newRow("count without a word (a hand-typed unit)") << "22.12.2026"
                                                              << "3 "
                                                              << "";
    QTest::newRow("count alone") << "22.12.2026"
                                 << "3"
                                 << "";
    QTest::newRow("word alone") << "22.12.2026"
                                << "месяца"
                                << "";
    QTest::newRow("a unit the dialog does not write") << "22.12.2026"
                                                      << "3 недели"
                                                      << "";
    // The unit words are matched in lower case as the dialog writes them; a capital letter makes
    // the period unreadable.
    QTest::newRow("word in other letter case") << "22.12.2026"
                                               << "3 Месяца"
                                               << "";
    QTest::newRow("count in words") << "22.12.2026"
                                    << "три месяца"
                                    << "";
    QTest::newRow("more than count and word") << "22.12.2026"
                                              << "3 месяца гарантии"
                                              << "";
    // A zero count means no warranty at all, not one that ends on the day of issue.
    QTest::newRow("count 0") << "22.12.2026"
                             << "0 дней"
                             << "";
    QTest::newRow("negative count") << "22.12.2026"
                                    << "-3 месяца"
                                    << "";
    // 2147483648 is one more than the largest signed 32-bit number. The next row uses 2147483647,
    // which still fits, so there it is the resulting date that is out of range.
    QTest::newRow("count past 32 bits") << "22.12.2026"
                                        << "2147483648 дней"
                                        << "";
    QTest::newRow("end past the year 9999") << "22.12.2026"
                                            << "2147483647 лет"
                                            << "";
    QTest::newRow("days past the year 9999") << "31.12.9999"
                                             << "1 день"
                                             << "";
    QTest::newRow("not issued") << ""
                                << "3 месяца"
                                << "";
    QTest::newRow("issue date not a date") << "вчера"
                                           << "3 месяца"
                                           << "";
    // Only a computed end is moved back to the month's last day. An issue date that does not exist
    // is refused, not corrected to 28.02.
    QTest::newRow("issue date that does not exist") << "31.02.2026"
                                                    << "3 месяца"
                                                    << "";
}

void WarrantyPeriodTest::endDate() {
    QFETCH(QString, issued);
    QFETCH(QString, period);
    QFETCH(QString, end);
    // Both texts go in exactly as a grid cell would hold them; the empty optional stands for every
    // reason not to have an end date.
    const std::optional<QDate> computed = warrantyEndDate(issued, period);
    // An empty optional becomes an empty string, which equals the empty text in the table.
    // Comparing texts also makes a failure show both dates in the register's own form.
    QCOMPARE(computed ? dateText(*computed) : QString(), end);
}

// Here today varies while the receipt mostly stays the same, so the rows walk along one warranty
// from its first day to a year past its end.
void WarrantyPeriodTest::statusText_data() {
    QTest::addColumn<QString>("issued");
    QTest::addColumn<QString>("period");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("expected");
    const QString issued = QStringLiteral("22.12.2026"); // 3 months: through 22.03.2027
    const QString until = QStringLiteral("На гарантии до 22.03.2027, ");
    // 9 days are left in December, then 31, 28 and 22 more up to 22.03.2027: 90 in all.
    QTest::newRow("issued today") << issued << "3 месяца" << QDate(2026, 12, 22)
                                  << until + "осталось 90 дней";
    QTest::newRow("5 days left") << issued << "3 месяца" << QDate(2027, 3, 17)
                                 << until + "осталось 5 дней";
    // The noun changes between 5 and 4: 5 takes "дней", while 2 to 4 take "дня".
    QTest::newRow("4 days left") << issued << "3 месяца" << QDate(2027, 3, 18)
                                 << until + "осталось 4 дня";
    QTest::newRow("2 days left") << issued << "3 месяца" << QDate(2027, 3, 20)
                                 << until + "осталось 2 дня";
    // With one day left the verb changes together with the noun: "остался" and not "осталось".
    QTest::newRow("1 day left") << issued << "3 месяца" << QDate(2027, 3, 21)
                                << until + "остался 1 день";
    // The end date still belongs to the warranty. Zero days left are worded as the last day, and
    // the text turns to expired only on the following day.
    QTest::newRow("the end date") << issued << "3 месяца" << QDate(2027, 3, 22)
                                  << until + "последний день";
    QTest::newRow("the day after")
        << issued << "3 месяца" << QDate(2027, 3, 23) << "Гарантия истекла 22.03.2027";
    // The text for an ended warranty names the end date alone, so it stays the same however much
    // time has passed.
    QTest::newRow("a year after") << issued << "3 месяца" << QDate(2028, 3, 22)
                                  << "Гарантия истекла 22.03.2027";
    // The plural of the days left: 11 to 14 take "дней", 21 and 101 "день".
    const QDate start(2026, 1, 1);
    // In these rows today is the issue date, so the count in the period is also the number of days
    // left.
    QTest::newRow("11 left") << "01.01.2026"
                             << "11 дней" << start << "На гарантии до 12.01.2026, осталось 11 дней";
    QTest::newRow("14 left") << "01.01.2026"
                             << "14 дней" << start << "На гарантии до 15.01.2026, осталось 14 дней";
    // 21 ends in 1 and takes the singular of both verb and noun, unlike 11, which the last two
    // digits make an exception.
    QTest::newRow("21 left") << "01.01.2026"
                             << "21 день" << start << "На гарантии до 22.01.2026, остался 21 день";
    QTest::newRow("22 left") << "01.01.2026"
                             << "22 дня" << start << "На гарантии до 23.01.2026, осталось 22 дня";
    QTest::newRow("101 left") << "01.01.2026"
                              << "101 день" << start
                              << "На гарантии до 12.04.2026, остался 101 день";
    // The exception for 11 to 14 looks at the last two digits, so 112 goes with 12 and takes
    // "дней", although it ends in 2.
    QTest::newRow("112 left") << "01.01.2026"
                              << "112 дней" << start
                              << "На гарантии до 23.04.2026, осталось 112 дней";
    // The end is cut to the month's last day before the days are counted, so 29.02 is already the
    // last day here.
    QTest::newRow("29.02 is the last day")
        << "29.01.2024"
        << "1 месяц" << QDate(2024, 2, 29) << "На гарантии до 29.02.2024, последний день";
    // Without an end date the status bar text is empty; it neither says that the warranty ended
    // nor reports an error.
    QTest::newRow("no end date: nothing") << issued << "3 " << QDate(2027, 1, 1) << "";
    QTest::newRow("not issued: nothing") << ""
                                         << "3 месяца" << QDate(2027, 1, 1) << "";
}

void WarrantyPeriodTest::statusText() {
    QFETCH(QString, issued);
    QFETCH(QString, period);
    QFETCH(QDate, today);
    QFETCH(QString, expected);
    // The same row checks two functions, so the text and the grid's mark cannot drift apart. The
    // last day counts as under warranty in both, since its text also starts with "На гарантии";
    // the expired and the empty texts do not.
    QCOMPARE(warrantyStatusText(issued, period, today), expected);
    // The grid's mark says the same: under warranty while the status bar says "На гарантии".
    QCOMPARE(underWarranty(issued, period, today), expected.startsWith("На гарантии"));
}

// The accepted form is strict: two digits, a dot, two digits, a dot, four digits, and the day must
// exist in the calendar.
void WarrantyPeriodTest::dateOfText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date"); // invalid: no date
    QTest::newRow("a date") << "05.03.2009" << QDate(2009, 3, 5);
    QTest::newRow("29 February of a leap year") << "29.02.2024" << QDate(2024, 2, 29);
    QTest::newRow("29 February of a common year") << "29.02.2023" << QDate();
    QTest::newRow("one-digit day") << "5.03.2009" << QDate();
    QTest::newRow("two-digit year") << "05.03.09" << QDate();
    QTest::newRow("other separators") << "05-03-2009" << QDate();
    // Blanks around a period are tolerated, but a date with even one extra character is refused.
    QTest::newRow("a trailing blank") << "05.03.2009 " << QDate();
    QTest::newRow("a letter for a digit") << "05.03.2O09" << QDate();
    // This text has the right length with both dots in place, and an ordinary number conversion
    // would take "-009", so the year's characters have to be checked as digits.
    QTest::newRow("a sign in the year") << "05.03.-009" << QDate();
    QTest::newRow("day 00") << "00.03.2009" << QDate();
    QTest::newRow("month 13") << "05.13.2009" << QDate();
    // QDate has no year 0, so four valid digits are still not enough.
    QTest::newRow("year 0000") << "05.03.0000" << QDate();
    QTest::newRow("empty") << "" << QDate();
}

void WarrantyPeriodTest::dateOfText() {
    QFETCH(QString, text);
    QFETCH(QDate, date);
    // The leading :: is needed: inside this class the plain name means the test slot itself, which
    // hides the function under test.
    const std::optional<QDate> read = ::dateOfText(text);
    // No date is turned into an invalid QDate, the value that the table uses for refused texts;
    // two invalid dates compare equal.
    QCOMPARE(read.value_or(QDate()), date);
}

// The class is declared in a .cpp, so the file made by moc has to be included here as well;
// without it the class's meta-object would be missing at link time.
QTEST_MAIN(WarrantyPeriodTest)
#include "tst_warranty_period.moc"
