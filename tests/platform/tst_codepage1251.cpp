/*
 * Checks the cp1251 conversion in both directions. Decoding is compared byte by byte with Qt's own
 * windows-1251 decoder where one is available, and a round trip over the 256 byte values shows
 * that no two of them decode alike. The last table covers encoding of text the code page cannot
 * hold.
 */
#include "platform/codepage1251.h"

#include <QStringDecoder>
#include <QtTest>

class CodePageTest : public QObject {
    Q_OBJECT
private slots:
    void everyByteMatchesIcu();
    void everyByteReadsBackAsItself();
    void unmappableCharactersBecomeOneQuestionMarkEach_data();
    void unmappableCharactersBecomeOneQuestionMarkEach();
};

void CodePageTest::everyByteMatchesIcu() {
    QStringDecoder icu("windows-1251");
    // Without the converter there is nothing to compare with, so the test is skipped; the round
    // trip below still runs.
    if (!icu.isValid())
        QSKIP("this Qt has no ICU converter for windows-1251 to compare with");
    for (int b = 0; b < 256; ++b) {
        const char byte = static_cast<char>(b);
        const QString expected = icu.decode(QByteArrayView(&byte, 1));
        // 0x98 is unassigned; the table keeps it as the C1 control so it survives a round trip.
        if (b == 0x98) {
            QCOMPARE(cp1251::toUnicode(0x98), QChar(0x98));
            continue;
        }
        QCOMPARE(expected.size(), 1);
        QCOMPARE(cp1251::toUnicode(static_cast<unsigned char>(b)), expected.at(0));
    }
}

void CodePageTest::everyByteReadsBackAsItself() {
    // The bytes may start uninitialised because the loop writes each of the 256 before the array
    // is read.
    QByteArray all(256, Qt::Uninitialized);
    for (int b = 0; b < 256; ++b)
        all[b] = static_cast<char>(b);
    QCOMPARE(cp1251::encode(cp1251::decode(all)), all);
}

void CodePageTest::unmappableCharactersBecomeOneQuestionMarkEach_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    // The byte literal is split before the 5 because a hex escape takes in all hex digits that
    // follow, and \xB95 would be read as one value.
    QTest::newRow("Cyrillic and Latin") << QStringLiteral("Ёж №5 €")
                                        << QByteArray("\xA8\xE6 \xB9"
                                                      "5 \x88");
    QTest::newRow("Greek letter") << QStringLiteral("aλb") << QByteArray("a?b");
    QTest::newRow("CJK") << QStringLiteral("Тел 电话") << QByteArray("\xD2\xE5\xEB ??");
    // This character takes two QChars in a QString yet must give one question mark, so a surrogate
    // pair is encoded as a unit. A surrogate without its partner, as in the last row, also gives
    // one.
    QTest::newRow("beyond 16 bits") << QStringLiteral("x😀y") << QByteArray("x?y");
    QTest::newRow("lone surrogate")
        << QString(QChar(0xD800)) + QLatin1Char('z') << QByteArray("?z");
}

void CodePageTest::unmappableCharactersBecomeOneQuestionMarkEach() {
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(cp1251::encode(text), bytes);
}

QTEST_APPLESS_MAIN(CodePageTest)
#include "tst_codepage1251.moc"
