// Names of the files the program makes from register texts: never another folder, never a
// device, never over a file that is there.
#include "platform/file_names.h"
#include "tests/support/work_dir.h"

#include <QDir>
#include <QFile>
#include <QtTest>

class FileNamesTest : public QObject {
    Q_OBJECT
private slots:
    void safeFileName_data();
    void safeFileName();
    void freePathCountsUpPastTakenNames();
    void freePathIgnoresLetterCase();
};

void FileNamesTest::safeFileName_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("name");
    QTest::newRow("plain number") << "12"
                                  << "12";
    QTest::newRow("Cyrillic and blanks") << "Квитанция 12"
                                         << "Квитанция 12";
    // Each separator becomes one underscore and the leading dots stay: without separators they are
    // ordinary characters and cannot lead to another folder.
    QTest::newRow("climbing out") << "../../etc/passwd"
                                  << ".._.._etc_passwd";
    // The colon and the backslash are replaced one for one, which is why two underscores follow
    // the C.
    QTest::newRow("Windows separators and drive") << "C:\\Windows\\x"
                                                  << "C__Windows_x";
    QTest::newRow("reserved characters") << "a*b?c\"d<e>f|g"
                                         << "a_b_c_d_e_f_g";
    QTest::newRow("control characters") << QString("a\tb\nc") << "a_b_c";
    QTest::newRow("trailing dots and blanks") << "12. . "
                                              << "12";
    // Trimming trailing dots leaves nothing of "..", and an empty result becomes a single
    // underscore, so the caller gets a usable name for empty text too.
    QTest::newRow("only dots") << ".."
                               << "_";
    QTest::newRow("empty") << ""
                           << "_";
    // The name is kept recognisable and made harmless by a prefix; the device check ignores letter
    // case.
    QTest::newRow("device name") << "con"
                                 << "_con";
    // Windows reserves device names even with an extension, so the part before the dot decides.
    QTest::newRow("device with extension") << "LPT1.txt"
                                           << "_LPT1.txt";
    // Starting with COM is not enough to be taken for a device.
    QTest::newRow("not a device") << "COMA"
                                  << "COMA";
    QTest::newRow("cut at 100") << QString(120, QLatin1Char('7')) << QString(100, QLatin1Char('7'));
}

void FileNamesTest::safeFileName() {
    QFETCH(QString, text);
    QFETCH(QString, name);
    // The leading :: is required: inside the class the plain name means the test slot, which hides
    // the free function.
    QCOMPARE(::safeFileName(text), name);
}

void FileNamesTest::freePathCountsUpPastTakenNames() {
    WorkDir work;
    const QString folder = QDir::currentPath();
    const QString first = freeFilePath(folder, QStringLiteral("Квитанция 12"), ".pdf");
    QCOMPARE(first, QDir(folder).filePath(QStringLiteral("Квитанция 12.pdf")));
    // Opening for writing creates the file, and the temporary QFile closes it at the end of the
    // statement. That leaves an empty file holding the name for the next call.
    QVERIFY(QFile(first).open(QIODevice::WriteOnly));
    const QString second = freeFilePath(folder, QStringLiteral("Квитанция 12"), ".pdf");
    QCOMPARE(second, QDir(folder).filePath(QStringLiteral("Квитанция 12 (2).pdf")));
    QVERIFY(QFile(second).open(QIODevice::WriteOnly));
    // Both earlier names are taken now, so the count moves on to 3. Numbering starts at 2, as the
    // file without a number counts as the first.
    QCOMPARE(freeFilePath(folder, QStringLiteral("Квитанция 12"), ".pdf"),
             QDir(folder).filePath(QStringLiteral("Квитанция 12 (3).pdf")));
    // Another printout's name is not taken by these.
    QCOMPARE(freeFilePath(folder, QStringLiteral("Квитанция 1"), ".pdf"),
             QDir(folder).filePath(QStringLiteral("Квитанция 1.pdf")));
}

void FileNamesTest::freePathIgnoresLetterCase() {
    WorkDir work;
    // The relative name lands in the current folder, the one searched below. Stem and extension
    // differ from the wanted name in case alone, so on a case-sensitive file system a plain
    // existence check would call the name free.
    QVERIFY(QFile(QStringLiteral("ОТЧЕТ.CSV")).open(QIODevice::WriteOnly));
    QCOMPARE(
        QFileInfo(freeFilePath(QDir::currentPath(), QStringLiteral("Отчет"), ".csv")).fileName(),
        QStringLiteral("Отчет (2).csv"));
}

QTEST_GUILESS_MAIN(FileNamesTest)
#include "tst_file_names.moc"
