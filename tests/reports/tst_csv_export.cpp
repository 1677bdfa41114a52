// The CSV export read back by an independent reader, Python's csv module, and compared cell by
// cell: quotes, separators and line breaks inside cells, both encodings, the whole register
// from the main menu and a period from the report window.
#include "platform/codepage1251.h"
#include "register/main_window.h"
#include "register/receipt_columns.h"
#include "reports/csv_export.h"
#include "reports/csv_file.h"
#include "reports/report_window.h"
#include "tests/support/fake_clock.h"
#include "tests/support/recording_dialogs.h"
#include "tests/support/work_dir.h"

#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QtTest>

namespace {
// Reads the file as a spreadsheet's import would: the given encoding, ";" between cells,
// RFC 4180 quotes, and prints the rows as JSON.
const char* const PythonReader = R"(
import csv, json, sys
with open(sys.argv[1], encoding=sys.argv[2], newline='') as f:
    rows = list(csv.reader(f, delimiter=';', quotechar='"', strict=True))
print(json.dumps(rows))
)";

// Prefers python3, since on some systems plain "python" is absent or an older version. Returns an
// empty string when neither is found, which initTestCase() checks before any test starts the
// reader.
QString python() {
    const QString python3 = QStandardPaths::findExecutable(QStringLiteral("python3"));
    return python3.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("python")) : python3;
}

// Returns the parsed rows, or an empty list after any failure of the reader, with Python's error
// output sent to the test log. The caller then fails on its comparison of rows.
QList<QStringList> readBack(const QString& path, const QString& encoding) {
    QProcess reader;
    // With -c, Python sets argv[0] to "-c", so the path arrives as argv[1] and the encoding as
    // argv[2]. No shell stands between, so blanks and Cyrillic letters in the path need no
    // quoting.
    reader.start(python(),
                 {QStringLiteral("-c"), QString::fromLatin1(PythonReader), path, encoding});
    // waitForFinished() is also false when the process never started. The exit code is non-zero
    // when the script raises, for example on a byte the encoding does not know or on a quote that
    // strict mode refuses.
    if (!reader.waitForFinished(30000) || reader.exitCode() != 0) {
        qWarning() << reader.readAllStandardError();
        return {};
    }
    QList<QStringList> rows;
    // json.dumps escapes everything outside ASCII, so the cells survive the pipe whatever encoding
    // the console uses.
    for (const QJsonValue& row : QJsonDocument::fromJson(reader.readAllStandardOutput()).array()) {
        QStringList cells;
        for (const QJsonValue& cell : row.toArray())
            cells << cell.toString();
        rows << cells;
    }
    return rows;
}

// Cells that a careless writer gets wrong.
const QStringList TrickyCells = {
    QStringLiteral("12"),
    QStringLiteral("Иванов; Иван"),            // the separator
    QStringLiteral("ООО \"Связь\""),           // quotes
    QStringLiteral("первая строка\r\nвторая"), // a line break
    QStringLiteral("только\nперевод"),         // a bare LF
    QStringLiteral("\"\""),                    // nothing but quotes
    QStringLiteral("+7 (912) 345-67-89"),      // a telephone stays as typed
    QStringLiteral("-300"),                    // a negative sum stays a number
    QStringLiteral(" пробелы по краям "),
    QString(),
    QStringLiteral("Ёжик, «ёлка» – №5"),              // all Windows-1251 holds
    QStringLiteral("=HYPERLINK(\"http://x\";\"y\")"), // a formula that would run
    QStringLiteral("текст,с,запятыми"),
    QStringLiteral("@SUM(A1)"),
    QStringLiteral("конец"),
    QStringLiteral("16"),
    QStringLiteral("17"),
};

// What a spreadsheet should show for a cell: formulas that do something come with an
// apostrophe in front.
QString shown(const QString& cell) {
    // Covers only the cells the tests here write: the telephone and the negative sum, which start
    // with + and -, are expected back unchanged.
    return cell.startsWith(QLatin1Char('=')) || cell.startsWith(QLatin1Char('@'))
               ? QLatin1Char('\'') + cell
               : cell;
}

// The main window and the report window wired together over a temporary folder, with recorded
// dialogs and a fixed clock. The order of the members matters: report takes a reference to main,
// so it is built after it and destroyed before it.
struct Shop {
    WorkDir dir;
    RecordingDialogs ui;
    FakeClock clock{QDateTime(QDate(2012, 3, 15), QTime(12, 0))};
    MainWindow main;
    ReportWindow report{main, &main};

    // Connects the menu's export command to the report window, which does the writing for both
    // ways of exporting. The lambda keeps this pointer, so a Shop has to stay where it was
    // created.
    Shop() {
        main.tickClock();
        main.commands.exportCsv = [this] { report.exportRegister(); };
        // Drops whatever the windows recorded while starting, so that a test can compare the whole
        // list of calls with its own.
        ui.calls.clear();
    }
    void add(const QStringList& cells) {
        // Row 0 holds the headings, so the count is raised first and the first receipt lands in
        // row 1. A list shorter than the grid is filled up with empty cells by value().
        const int row = ++main.RecordCount;
        for (int column = 0; column < ColumnCount; ++column)
            main.setCell(column, row, cells.value(column));
        main.refreshGrid();
    }
    QStringList rowCells(int row) const {
        QStringList cells;
        for (int column = 0; column < ColumnCount; ++column)
            cells << main.cell(column, row);
        return cells;
    }
    QStringList header() const { return rowCells(0); }
    // Answers the save dialog with a file in the register folder and the given type.
    QString answerSave(const QString& name, int type) {
        const QString path = dir.file(name);
        // Answers are queued and have to be added before the export is triggered. A test that
        // queues none gets a cancelled dialog.
        ui.saveAnswers << SaveChoice{path, type};
        return path;
    }
};

// Fills only the four columns that these tests need. An empty issue date makes a receipt that has
// not been issued, which no period includes.
QStringList issuedReceipt(const QString& no, const QString& issued, const QString& charged) {
    QStringList cells(ColumnCount);
    cells[ColReceiptNo] = no;
    cells[ColClient] = QStringLiteral("Клиент ") + no;
    cells[ColIssued] = issued;
    cells[ColCharged] = charged;
    return cells;
}
} // namespace

// csvCell() is first checked alone, then whole files are written through the windows and read back
// by Python, so that the writer is not judged by its own idea of the format.
class CsvExportTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cells_data();
    void cells();
    void registerFromTheMenu_data();
    void registerFromTheMenu();
    void periodFromTheReportWindow();
    void suggestedNameIsSafeAndFree();
    void cancelWritesNothing();
    void failedWriteIsTold();
};

// Runs before the other tests. Skipping or failing here stops all of them, so a missing Python
// shows up once and not as a row of empty results.
void CsvExportTest::initTestCase() {
    if (python().isEmpty()) {
#if defined(Q_OS_WIN)
        QSKIP("no Python to read the files back with");
#else
        QFAIL("python3 is needed to read the files back (scripts/install-deps.sh installs it)");
#endif
    }
}

void CsvExportTest::cells_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("written");
    QTest::newRow("plain") << "Иванов"
                           << "Иванов";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("separator") << "a;b"
                               << "\"a;b\"";
    // The cell gets a pair of outer quotes, and each quote inside is written twice.
    QTest::newRow("quote doubled") << "ООО \"Связь\""
                                   << "\"ООО \"\"Связь\"\"\"";
    QTest::newRow("CR LF inside") << "a\r\nb"
                                  << "\"a\r\nb\"";
    QTest::newRow("LF inside") << "a\nb"
                               << "\"a\nb\"";
    QTest::newRow("comma needs nothing") << "a,b"
                                         << "a,b";
    // A plus followed by digits, blanks, brackets and hyphens is left alone; the last row shows
    // that a plus before letters gets the apostrophe.
    QTest::newRow("telephone") << "+7 (912) 345-67-89"
                               << "+7 (912) 345-67-89";
    QTest::newRow("negative sum") << "-300"
                                  << "-300";
    QTest::newRow("formula") << "=1+CMD|' /C calc'!A0"
                             << "'=1+CMD|' /C calc'!A0";
    // The apostrophe belongs to the cell's text, so it is added first and stands inside the quotes
    // that the semicolon calls for.
    QTest::newRow("formula with separator") << "=SUM(A1;A2)"
                                            << "\"'=SUM(A1;A2)\"";
    QTest::newRow("at sign") << "@SUM(A1)"
                             << "'@SUM(A1)";
    QTest::newRow("plus letters") << "+cmd|x"
                                  << "'+cmd|x";
}

void CsvExportTest::cells() {
    QFETCH(QString, text);
    QFETCH(QString, written);
    QCOMPARE(csvCell(text), written);
}

// The type is the index of the choice in the save dialog, and the encoding is Python's name for
// what it should produce. utf-8-sig removes the byte-order mark; plain utf-8 would leave it stuck
// to the first heading.
void CsvExportTest::registerFromTheMenu_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("encoding");
    QTest::newRow("UTF-8 with a byte-order mark") << 0 << "utf-8-sig";
    QTest::newRow("Windows-1251") << 1 << "cp1251";
}

void CsvExportTest::registerFromTheMenu() {
    QFETCH(int, type);
    QFETCH(QString, encoding);
    Shop shop;
    shop.add(TrickyCells);
    shop.add(issuedReceipt(QStringLiteral("2"), QStringLiteral("01.02.2012"), "1500"));
    shop.add(issuedReceipt(QStringLiteral("3"), QString(), QString()));
    const QString path = shop.answerSave(QStringLiteral("реестр.csv"), type);
    shop.main.exportCsvAction->trigger();

    // The dialog suggests "Квитанции.csv" but is answered with another name, so the reading below
    // also proves that the chosen path is the one written.
    QCOMPARE(shop.ui.calls,
             QStringList{QStringLiteral("save: Экспорт в CSV|") + shop.dir.file("Квитанции.csv")});
    QCOMPARE(shop.ui.saveTypes, csvFileTypes());
    const QByteArray bytes = shop.dir.read(QStringLiteral("реестр.csv"));
    QCOMPARE(bytes.startsWith("\xEF\xBB\xBF"), type == 0);
    QVERIFY(bytes.endsWith("\r\n"));
    // Every line ends in CR LF: header, three receipts, and the one break inside a cell; the
    // only bare LF is the one inside its quoted cell.
    QCOMPARE(bytes.count("\r\n"), 1 + 3 + 1);
    // The five CR LF pairs each contain an LF, and the bare one makes six. A writer that turned it
    // into CR LF would change the count above.
    QCOMPARE(bytes.count("\n"), 1 + 3 + 1 + 1);

    const QList<QStringList> rows = readBack(path, encoding);
    // This has to come before the indexing below: QCOMPARE leaves the test when it fails, so an
    // empty list from a failed reader is never indexed.
    QCOMPARE(rows.size(), 4);
    QCOMPARE(rows[0], shop.header());
    QCOMPARE(rows[0].first(), QStringLiteral("№ кв."));
    for (int row = 1; row <= 3; ++row) {
        const QStringList expected = shop.rowCells(row);
        // Empty cells at the end of a row still get their separators, so even the nearly empty
        // third receipt comes back with every column.
        QCOMPARE(rows[row].size(), ColumnCount);
        for (int column = 0; column < ColumnCount; ++column)
            QCOMPARE(rows[row][column], shown(expected[column]));
    }
}

// For March 2012 only receipts 1 and 4 fit: 2 was issued in February, 3 not at all, and 5 in March
// of another year. Receipt 4, issued on the 31st, checks that the month's last day is included.
void CsvExportTest::periodFromTheReportWindow() {
    Shop shop;
    shop.add(issuedReceipt("1", "05.03.2012", "1000"));
    shop.add(issuedReceipt("2", "28.02.2012", "700"));
    shop.add(issuedReceipt("3", "", ""));
    shop.add(issuedReceipt("4", "31.03.2012", "250"));
    shop.add(issuedReceipt("5", "05.03.2011", "90"));
    shop.report.monthBox->setCurrentText(QStringLiteral("03"));
    shop.report.yearBox->setCurrentText(QStringLiteral("2012"));
    const QString path = shop.answerSave(QStringLiteral("март.csv"), 0);
    shop.report.exportCsvButton->click();
    QCOMPARE(shop.ui.calls, QStringList{QStringLiteral("save: Экспорт в CSV|") +
                                        shop.dir.file("Отчет 03.2012.csv")});
    const QList<QStringList> rows = readBack(path, QStringLiteral("utf-8-sig"));
    QCOMPARE(rows, (QList<QStringList>{shop.header(), shop.rowCells(1), shop.rowCells(4)}));

    // The year: all of 2012, in the register's order.
    shop.report.monthBox->setCurrentText(QStringLiteral("--"));
    // The same path is used again, so the second export must replace the first file's contents;
    // rows added after the old ones would break the comparison.
    shop.answerSave(QStringLiteral("март.csv"), 0);
    shop.report.exportCsvButton->click();
    QCOMPARE(
        readBack(path, QStringLiteral("utf-8-sig")),
        (QList<QStringList>{shop.header(), shop.rowCells(1), shop.rowCells(2), shop.rowCells(4)}));
}

// The name comes from typed boxes: it can name neither another folder nor a file that is there.
void CsvExportTest::suggestedNameIsSafeAndFree() {
    Shop shop;
    // Occupies the usual name, so the suggestion has to move on to "(2)".
    shop.dir.write(QStringLiteral("Квитанции.csv"), "old");
    shop.main.exportCsvAction->trigger();
    shop.report.monthBox->setCurrentText(QStringLiteral("--"));
    // Both slashes and the one before x become underscores, which leaves a plain file name in the
    // register folder. With "--" as the month, the name holds the year box's text alone.
    shop.report.yearBox->setCurrentText(QStringLiteral("../../etc/x"));
    shop.report.exportCsvButton->click();
    QCOMPARE(shop.ui.calls,
             (QStringList{
                 QStringLiteral("save: Экспорт в CSV|") + shop.dir.file("Квитанции (2).csv"),
                 QStringLiteral("save: Экспорт в CSV|") + shop.dir.file("Отчет .._.._etc_x.csv")}));
}

void CsvExportTest::cancelWritesNothing() {
    Shop shop;
    shop.add(issuedReceipt("1", "05.03.2012", "1000"));
    shop.main.exportCsvAction->trigger();
    // The one call is the save dialog itself: cancelling is not followed by any message.
    QCOMPARE(shop.ui.calls.size(), 1);
    QCOMPARE(QDir(shop.dir.path()).entryList({QStringLiteral("*.csv")}), QStringList());
}

void CsvExportTest::failedWriteIsTold() {
    Shop shop;
    shop.add(issuedReceipt("1", "05.03.2012", "1000"));
    // The parent folder does not exist, so the file cannot be opened for writing, and the export
    // is not expected to create the folder.
    const QString missingFolder = shop.dir.file(QStringLiteral("нет такой папки/реестр.csv"));
    shop.ui.saveAnswers << SaveChoice{missingFolder, 0};
    shop.main.exportCsvAction->trigger();
    QCOMPARE(shop.ui.messages().size(), 1);
    QVERIFY2(shop.ui.messages().first().startsWith(QStringLiteral("Не удалось записать файл ")),
             qPrintable(shop.ui.messages().first()));
    QVERIFY(!QFile::exists(missingFolder));
    // The failure is told as an ordinary message naming the trouble, and nothing is reported
    // through the error dialog.
    QVERIFY(shop.ui.errors().isEmpty());
}

QTEST_MAIN(CsvExportTest)
#include "tst_csv_export.moc"
