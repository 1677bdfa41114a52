/*
 * Checks how numberText turns a double into text: up to fifteen significant digits, no group
 * separators, and a form such as 1E15 for very large or very small numbers. The first table passes
 * the decimal separator directly and covers the digits; the second passes a QLocale and covers
 * where the separator comes from. The last test passes neither and expects the system locale. Each
 * _data method fills the rows for the test of the same name, which runs once per row.
 */
#include "platform/number_text.h"

#include <QLocale>
#include <QtTest>

class NumberTextTest : public QObject {
    Q_OBJECT
private slots:
    void withCommaSeparator_data();
    void withCommaSeparator();
    void separatorComesFromTheLocale_data();
    void separatorComesFromTheLocale();
    void defaultIsTheSystemLocale();
};

void NumberTextTest::withCommaSeparator_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole sum") << 12500.0 << "12500";
    QTest::newRow("negative total") << -300.0 << "-300";
    QTest::newRow("zero") << 0.0 << "0";
    // The literal is a real IEEE negative zero, so printing its sign bit would give -0.
    QTest::newRow("negative zero") << -0.0 << "0";
    QTest::newRow("whole average") << 1000.0 / 2 << "500";
    QTest::newRow("third of 1000") << 1000.0 / 3 << "333,333333333333";
    // The zero before the separator is not one of the fifteen digits: fifteen follow it, the last
    // rounded up from 6 to 7.
    QTest::newRow("two thirds") << 2.0 / 3 << "0,666666666666667";
    QTest::newRow("negative fraction") << -100.0 / 3 << "-33,3333333333333";
    QTest::newRow("trailing zeros dropped") << 2.5 << "2,5";
    QTest::newRow("fifteen digits stay fixed") << 999999999999999.0 << "999999999999999";
    QTest::newRow("sixteen digits go scientific") << 1e15 + 1 << "1E15";
    // Below 1E15 as given, but rounding to fifteen digits carries it there, so the form has to
    // follow the rounded value.
    QTest::newRow("rounding up to sixteen digits") << 999999999999999.6 << "1E15";
    QTest::newRow("large with fraction digits") << 1.25e17 << "1,25E17";
    QTest::newRow("no thousands separator") << 1234567.0 << "1234567";
    QTest::newRow("smallest fixed") << 0.00001 << "0,00001";
    QTest::newRow("below 0.00001") << 0.0000025 << "2,5E-6";
    QTest::newRow("negative small") << -1.0 / 300000 << "-3,33333333333333E-6";
    QTest::newRow("int32 sum") << 2147483647.0 * 3 << "6442450941";
}

void NumberTextTest::withCommaSeparator() {
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(numberText(value, QStringLiteral(",")), text);
}

void NumberTextTest::separatorComesFromTheLocale_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("Russian fraction")
        << QLocale(QLocale::Russian, QLocale::Russia) << 1000.0 / 3 << "333,333333333333";
    QTest::newRow("Russian large whole: no group separator")
        << QLocale(QLocale::Russian, QLocale::Russia) << 1234567.0 << "1234567";
    QTest::newRow("C fraction") << QLocale::c() << 1000.0 / 3 << "333.333333333333";
    QTest::newRow("English whole: no group separator")
        << QLocale(QLocale::English, QLocale::UnitedStates) << 12500.0 << "12500";
    QTest::newRow("German scientific")
        << QLocale(QLocale::German, QLocale::Germany) << 2.5e16 << "2,5E16";
}

void NumberTextTest::separatorComesFromTheLocale() {
    QFETCH(QLocale, locale);
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(numberText(value, locale), text);
}

void NumberTextTest::defaultIsTheSystemLocale() {
    // Asked for at run time, because the expected text depends on the machine the test runs on.
    const QString separator = QLocale::system().decimalPoint();
    QCOMPARE(numberText(2.0 / 3), QStringLiteral("0") + separator + "666666666666667");
    QCOMPARE(numberText(-300.0), QStringLiteral("-300"));
}

QTEST_MAIN(NumberTextTest)
#include "tst_number_text.moc"
