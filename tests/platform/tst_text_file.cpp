/*
 * Checks the reading and writing of text files as lists of lines, stored in Windows-1251 with CR
 * LF written after each line. Some tests work on a QIODevice, where a QBuffer or a FailingDevice
 * takes the place of the file; others use a bare file name that has to lead into the WorkDir, so
 * that object is created first. Reading reports through complete whether everything was read, and
 * a failed read still returns the whole lines before it.
 */
#include "platform/text_file.h"

#include "tests/support/failing_device.h"
#include "tests/support/work_dir.h"

#include <QBuffer>
#include <QDir>
#include <QtTest>

class TextFileTest : public QObject {
    Q_OBJECT
private slots:
    void readsLines_data();
    void readsLines();
    void writesEachLineWithCrLf();
    void roundTripsCyrillic();
    void missingFileGivesNoLines();
    void readErrorKeepsTheLinesBefore();
    void findsTheFileInAnyLetterCase();
    void replacesTheFileOfAnotherLetterCase();
    void shortWriteFailsOnTheDevice();
};

void TextFileTest::readsLines_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    // No bytes means no lines, not one empty line.
    QTest::newRow("empty") << QByteArray() << QStringList();
    QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"};
    QTest::newRow("last line without ending") << QByteArray("a\r\nb") << QStringList{"a", "b"};
    QTest::newRow("empty lines kept") << QByteArray("\r\n\r\nx\r\n") << QStringList{"", "", "x"};
    QTest::newRow("LF only") << QByteArray("a\nb\n") << QStringList{"a", "b"};
    QTest::newRow("Cyrillic") << QByteArray("\xC3\xE0\xF0\xE0\xED\xF2\xE8\xFF\r\n")
                              << QStringList{QStringLiteral("Гарантия")};
}

void TextFileTest::readsLines() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    // Starts as the opposite of what is expected, so the check fails if the function leaves it
    // unset.
    bool complete = false;
    QCOMPARE(readTextLines(buffer, &complete), lines);
    QVERIFY(complete);
}

void TextFileTest::writesEachLineWithCrLf() {
    WorkDir dir;
    QVERIFY(
        writeTextLines(QStringLiteral("kvit.dat"), {QStringLiteral("Спасибо"), QString(), "x"}).ok);
    QCOMPARE(dir.read("kvit.dat"), QByteArray("\xD1\xEF\xE0\xF1\xE8\xE1\xEE\r\n\r\nx\r\n"));
    // An empty list leaves an existing file with no bytes, not a lone CR LF.
    QVERIFY(writeTextLines(QStringLiteral("kvit.dat"), {}).ok);
    QCOMPARE(dir.read("kvit.dat"), QByteArray());
}

void TextFileTest::roundTripsCyrillic() {
    WorkDir dir;
    // Ё, № and the long dash lie outside the main run of letters in Windows-1251, and the blank at
    // the end must not be trimmed.
    const QStringList lines{QStringLiteral("Гарантия 6 месяцев."), QStringLiteral("Ёлка №1 — ")};
    QVERIFY(writeTextLines(QStringLiteral("garant.dat"), lines).ok);
    QCOMPARE(readTextLines(QStringLiteral("garant.dat")), lines);
}

void TextFileTest::missingFileGivesNoLines() {
    WorkDir dir;
    bool complete = true;
    QVERIFY(readTextLines(QStringLiteral("garant.dat"), &complete).isEmpty());
    QVERIFY(!complete);
}

void TextFileTest::readErrorKeepsTheLinesBefore() {
    // Fails after "one\r\ntw": the whole first line stays, the cut one is not made up.
    FailingDevice device(8, QByteArray("one\r\ntwo\r\nthree\r\n"));
    bool complete = true;
    QCOMPARE(readTextLines(device, &complete), QStringList{"one"});
    QVERIFY(!complete);
}

void TextFileTest::findsTheFileInAnyLetterCase() {
    WorkDir dir;
    dir.write("GARANT.DAT", "x\r\n");
    QCOMPARE(readTextLines(QStringLiteral("garant.dat")), QStringList{"x"});
}

void TextFileTest::replacesTheFileOfAnotherLetterCase() {
    WorkDir dir;
    dir.write("Kvit.Dat", "old\r\n");
    QVERIFY(writeTextLines(QStringLiteral("kvit.dat"), {"new"}).ok);
    // The file keeps its old spelling, and no kvit.dat appears beside it on a case-sensitive file
    // system.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"Kvit.Dat"});
    QCOMPARE(dir.read("Kvit.Dat"), QByteArray("new\r\n"));
}

void TextFileTest::shortWriteFailsOnTheDevice() {
    // Room for five bytes: abc with its CR LF fits exactly, and def has nowhere to go.
    FailingDevice device(5);
    QVERIFY(!writeTextLines(device, {"abc", "def"}));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(writeTextLines(buffer, {"abc", "def"}));
    QCOMPARE(buffer.data(), textFileBytes({"abc", "def"}));
}

QTEST_GUILESS_MAIN(TextFileTest)
#include "tst_text_file.moc"
