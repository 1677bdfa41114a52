/*
 * Pins down which texts count as a 32-bit integer. Both entry points get the same texts:
 * tryParseInteger answers with an empty optional where parseInteger throws ProgramError, so the
 * two must agree on what is valid. The last test follows the exception through guarded to the
 * message shown.
 */
#include "platform/integer_text.h"
#include "platform/program_error.h"
#include "tests/support/recording_dialogs.h"

#include <QtTest>

class IntegerTextTest : public QObject {
    Q_OBJECT
private slots:
    void acceptsWholeNumbers_data();
    void acceptsWholeNumbers();
    void refusesEverythingElse_data();
    void refusesEverythingElse();
    void failureReachesTheErrorDisplayWithTheText();
};

void IntegerTextTest::acceptsWholeNumbers_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("one") << "1" << 1;
    QTest::newRow("leading zero") << "06" << 6;
    QTest::newRow("two leading zeros") << "007" << 7;
    // Leading zeros do not count towards the limit; the value decides, not the number of digits.
    QTest::newRow("many leading zeros") << "000000000000000000042" << 42;
    QTest::newRow("leading blank") << " 12" << 12;
    QTest::newRow("several leading blanks") << "    45" << 45;
    QTest::newRow("plus") << "+5" << 5;
    QTest::newRow("minus") << "-5" << -5;
    QTest::newRow("blank before sign") << "  -21" << -21;
    QTest::newRow("largest") << "2147483647" << 2147483647;
    // INT32_MIN is used because -2147483648 in source is a negated literal too large for int.
    QTest::newRow("smallest") << "-2147483648" << int(INT32_MIN);
    QTest::newRow("dollar hex") << "$1F" << 31;
    QTest::newRow("dollar hex lower case") << "$ff" << 255;
    QTest::newRow("x hex") << "x10" << 16;
    QTest::newRow("X hex") << "X10" << 16;
    QTest::newRow("0x hex") << "0x1a" << 26;
    QTest::newRow("0X hex") << "0XA" << 10;
    // The sign stands before the hex mark and applies to the whole number: $10 is 16, so -$10 is
    // -16.
    QTest::newRow("signed hex") << "-$10" << -16;
    QTest::newRow("largest hex") << "$7FFFFFFF" << 2147483647;
    // The magnitude 0x80000000 is one more than the largest int and is valid with a minus alone;
    // the same digits without it are refused in the next table.
    QTest::newRow("smallest hex") << "-$80000000" << int(INT32_MIN);
}

void IntegerTextTest::acceptsWholeNumbers() {
    QFETCH(QString, text);
    QFETCH(int, value);
    // Comparing with a filled optional also fails if the text is refused, so a refusal cannot pass
    // for the value 0.
    QCOMPARE(tryParseInteger(text), std::optional<qint32>(value));
    QCOMPARE(parseInteger(text), value);
}

void IntegerTextTest::refusesEverythingElse_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("only blanks") << "   ";
    QTest::newRow("trailing blank") << "12 ";
    QTest::newRow("blank inside") << "1 2";
    QTest::newRow("blank after sign") << "- 5";
    QTest::newRow("sign alone") << "-";
    QTest::newRow("two signs") << "--5";
    QTest::newRow("one past the largest") << "2147483648";
    QTest::newRow("one below the smallest") << "-2147483649";
    QTest::newRow("eleven nines") << "99999999999";
    QTest::newRow("twenty digits") << "12345678901234567890";
    QTest::newRow("hex past the largest") << "$80000000";
    // Hex digits are a magnitude, not a bit pattern: $FFFFFFFF is out of range and is not read as
    // -1.
    QTest::newRow("hex of all bits") << "$FFFFFFFF";
    QTest::newRow("hex mark alone") << "$";
    QTest::newRow("0x alone") << "0x";
    QTest::newRow("hex digit without mark") << "1F";
    QTest::newRow("letters") << "abc";
    QTest::newRow("decimal fraction") << "1.5";
    QTest::newRow("decimal comma") << "1,5";
    // Skipping at the front covers blanks, not whitespace in general.
    QTest::newRow("tab before") << "\t12";
    // Unicode classes this and the full-width digit below as decimal digits, so a test such as
    // QChar::isDigit would let them in; 0 to 9 are the digits accepted.
    QTest::newRow("Arabic-Indic digit") << QString(QChar(0x0661));
    QTest::newRow("full-width digit") << QString(QChar(0xFF11));
    QTest::newRow("Cyrillic letter") << "12д";
}

void IntegerTextTest::refusesEverythingElse() {
    QFETCH(QString, text);
    QCOMPARE(tryParseInteger(text), std::nullopt);
    QVERIFY_THROWS_EXCEPTION(ProgramError, parseInteger(text));
}

void IntegerTextTest::failureReachesTheErrorDisplayWithTheText() {
    RecordingDialogs ui;
    // guarded ends the failure here, so the second call still runs and the two messages arrive in
    // order. A null text is quoted as an empty pair of quotes.
    guarded([] { parseInteger(QStringLiteral("2147483648")); });
    guarded([] { parseInteger(QString()); });
    QCOMPARE(ui.calls, QStringList({"error: '2147483648' is not a valid integer value.",
                                    "error: '' is not a valid integer value."}));
}

QTEST_GUILESS_MAIN(IntegerTextTest)
#include "tst_integer_text.moc"
