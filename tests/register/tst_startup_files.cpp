// Start-up with the files a shop may have: the register, the font file, the footer texts,
// and the deferred step that fills the settings windows once they exist.
#include "register/font_file.h"
#include "register/main_window.h"
#include "register/receipt_grid.h"
#include "register/register_file.h"

#include "platform/memo_lines.h"
#include "platform/text_file.h"
#include "tests/support/fake_clock.h"
#include "tests/support/recording_dialogs.h"
#include "tests/support/work_dir.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>

namespace {
const QString OpenFailed = QStringLiteral("Ошибка при открытии базы.");

// The controls of the later windows the main window fills, as those windows attach them.
struct LaterWindows {
    QLineEdit currencyField;
    QLabel currencyLabel;
    QPlainTextEdit termsMemo, footerMemo;
    QLineEdit titleField;
    // The window gets the addresses of this object's own members, so the object must stay alive
    // while the deferred step can still run. The memos get a font of their own first, which lets
    // the tests tell a font that was kept from one that was loaded.
    explicit LaterWindows(MainWindow& form) {
        QFont designed(QStringLiteral("MS Sans Serif"));
        designed.setPixelSize(11);
        termsMemo.setFont(designed);
        footerMemo.setFont(designed);
        form.attached = {&currencyField, &currencyLabel, &termsMemo, &footerMemo, &titleField};
    }
};

// Makes a register of exactly one record, receipt 1 with 2 as the next number. Only the currency
// and the title vary, as these are the settings the deferred step copies into the later windows.
QByteArray registerWith(const QString& currency, const QString& title) {
    ReceiptRecord r;
    r.cells[ColReceiptNo] = QStringLiteral("1");
    r.cells[ColClient] = QStringLiteral("Петров");
    r.settings.currency = currency;
    r.settings.receiptTitle = title;
    r.settings.nextReceiptNo = 2;
    return encodeReceiptRecord(r);
}

QByteArray fontFile() {
    FontRecord record;
    record.entries[TableFontSlot].face = QStringLiteral("Courier New");
    record.entries[TableFontSlot].height = -14;
    // The three slots get different faces, sizes and colours, so that a value landing in the wrong
    // control shows up. The height of -20 becomes a font of 20 pixels, and style 2 makes it
    // italic.
    record.entries[TermsFontSlot].face = QStringLiteral("Times New Roman");
    record.entries[TermsFontSlot].height = -20;
    record.entries[TermsFontSlot].style = 2;
    record.entries[FooterFontSlot].face = QStringLiteral("Arial");
    record.entries[FooterFontSlot].height = -12;
    // The low byte of a colour is red: 0x0000FF gives the terms memo (255, 0, 0), and 0x008000
    // gives the footer memo (0, 128, 0).
    record.colors = {0, 0x0000FF, 0x008000};
    return encodeFontRecord(record);
}

void writeFooterTexts(const WorkDir& dir) {
    // The empty middle line shows whether blank lines survive the loading.
    dir.write("garant.dat", textFileBytes({QStringLiteral("Гарантия 30 дней."), QString(), "2"}));
    // The name is in capitals here and in other letter case elsewhere in these tests, since
    // start-up has to find the file either way on a file system that tells them apart.
    dir.write("KVIT.DAT", textFileBytes({QStringLiteral("Спасибо!")}));
}

// The window starts the timer while it is being constructed, so a stopped timer means that the
// step has run. Asking makes sense only for a window that is already built.
bool deferredStepRan(const MainWindow& form) {
    return !form.deferredStepTimer->isActive();
}
} // namespace

// The tests share one order: write the files, construct the window, attach the later controls,
// then wait for the timer. The timer can fire only once the event loop runs, which is inside the
// waiting macros, so the controls are in place in time even though they are made after the window.
class StartupFilesTest : public QObject {
    Q_OBJECT
private slots:
    void firstStartWithNoFiles();
    void footerTextsLoadEvenWithNoRegisterNorFontFile();
    void registerWithoutFontFile();
    void fontFileWithoutRegister();
    void footerTextsKeepTheirLeadingEmptyLines();
    void deferredStepRunsOnceAndNotTooSoon();
    void clockKeepsTheDateValues();
    void footerTextTooLargeIsLeftUnreadAndKeptAside_data();
    void footerTextTooLargeIsLeftUnreadAndKeptAside();
    // Qt Test calls this after every test and every data row, so a window left open is blamed on
    // the test that left it.
    void cleanup() { QVERIFY(QApplication::topLevelWidgets().isEmpty()); }
};

void StartupFilesTest::firstStartWithNoFiles() {
    WorkDir dir;
    RecordingDialogs ui;
    MainWindow form;
    // The whole list is compared: a missing register gives one message, and the missing font and
    // text files give none.
    QCOMPARE(ui.calls, QStringList{"message: " + OpenFailed});
    QCOMPARE(form.table().shownRowCount(), 2);
    QCOMPARE(form.RecordCount, 0);
    QCOMPARE(form.NextReceiptNo, 1);
    QCOMPARE(form.CurrentRow, 1);
    QCOMPARE(form.colours, ColourRecord{});
    // Comparing with a default record wouldn't notice if the default itself changed, so this value
    // is checked by its number.
    QCOMPARE(form.colours.rowFill, quint8(1));
    QCOMPARE(form.cell(ColReceiptNo, 0), QStringLiteral("№ кв."));
    LaterWindows later(form);
    QTRY_VERIFY(deferredStepRan(form));
    QVERIFY(later.termsMemo.toPlainText().isEmpty());
    QVERIFY(later.footerMemo.toPlainText().isEmpty());
    QVERIFY(later.currencyField.text().isEmpty());
    QVERIFY(dir.exists("base.dat") == false); // nothing is written at start-up
}

void StartupFilesTest::footerTextsLoadEvenWithNoRegisterNorFontFile() {
    // Without this, the next "Ok" of the warranty terms would save an empty text over them.
    WorkDir dir;
    writeFooterTexts(dir);
    RecordingDialogs ui;
    MainWindow form;
    LaterWindows later(form);
    QTRY_VERIFY(deferredStepRan(form));
    // The memo joins its lines with a single line feed, so the three lines of the file become two
    // texts with an empty line between them.
    QCOMPARE(later.termsMemo.toPlainText(), QStringLiteral("Гарантия 30 дней.\n\n2"));
    QCOMPARE(later.footerMemo.toPlainText(), QStringLiteral("Спасибо!"));
    // Nothing was read that could give the memos a font: they keep the one they were made with
    // (the printouts print in it) rather than the font record's zero entries.
    for (QPlainTextEdit* memo : {&later.termsMemo, &later.footerMemo}) {
        QCOMPARE(memo->font().family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(memo->font().pixelSize(), 11);
    }
}

void StartupFilesTest::registerWithoutFontFile() {
    WorkDir dir;
    dir.write("base.dat", registerWith(QStringLiteral("грн"), QStringLiteral("КВИТАНЦИЯ №")));
    writeFooterTexts(dir);
    RecordingDialogs ui;
    MainWindow form;
    QVERIFY(ui.calls.isEmpty());
    // One receipt and the empty row after it make two.
    QCOMPARE(form.table().shownRowCount(), 2);
    QCOMPARE(form.cell(ColClient, 1), QStringLiteral("Петров"));
    LaterWindows later(form);
    QTRY_VERIFY(deferredStepRan(form));
    QCOMPARE(later.currencyField.text(), QStringLiteral("грн"));
    QCOMPARE(later.currencyLabel.text(), QStringLiteral("грн"));
    QCOMPARE(later.titleField.text(), QStringLiteral("КВИТАНЦИЯ №"));
    // Three blocks are the three lines of the file, the empty one counted.
    QCOMPARE(later.termsMemo.document()->blockCount(), 3);
    QCOMPARE(later.footerMemo.toPlainText(), QStringLiteral("Спасибо!"));
    // The zero entries: the designed face stays, no style, black text.
    for (QPlainTextEdit* memo : {&later.termsMemo, &later.footerMemo}) {
        QCOMPARE(memo->font().family(), QStringLiteral("MS Sans Serif"));
        QVERIFY(!memo->font().bold() && !memo->font().italic());
        QCOMPARE(memo->palette().color(QPalette::Text), QColor(Qt::black));
        QCOMPARE(fontEntryOf(*memo).charset, quint8(0));
    }
}

void StartupFilesTest::fontFileWithoutRegister() {
    WorkDir dir;
    dir.write("font.dat", fontFile());
    writeFooterTexts(dir);
    RecordingDialogs ui;
    MainWindow form;
    QCOMPARE(ui.messages(), QStringList{OpenFailed});
    // The grid belongs to the main window and has its font as soon as the window is constructed;
    // only the memos have to wait for the deferred step.
    QCOMPARE(form.receiptGrid->font().family(), QStringLiteral("Courier New"));
    LaterWindows later(form);
    QTRY_VERIFY(deferredStepRan(form));
    QCOMPARE(later.termsMemo.font().family(), QStringLiteral("Times New Roman"));
    QCOMPARE(later.termsMemo.font().pixelSize(), 20);
    QVERIFY(later.termsMemo.font().italic());
    QCOMPARE(later.termsMemo.palette().color(QPalette::Text), QColor(255, 0, 0));
    QCOMPARE(later.footerMemo.font().family(), QStringLiteral("Arial"));
    QCOMPARE(later.footerMemo.palette().color(QPalette::Text), QColor(0, 128, 0));
    QCOMPARE(later.footerMemo.toPlainText(), QStringLiteral("Спасибо!"));
}

void StartupFilesTest::footerTextsKeepTheirLeadingEmptyLines() {
    // An empty first line is what tells the printouts to leave the text out, and the next "Ok"
    // writes the memo back: it must come into the memo as it is in the file.
    WorkDir dir;
    // The two bare line ends in front are two empty lines, which must reach the memo as two
    // leading line feeds and not be trimmed away.
    dir.write("garant.dat", "\r\n\r\n" + textFileBytes({QStringLiteral("Условия")}));
    dir.write("kvit.dat", textFileBytes({QString(), QStringLiteral("Спасибо!"), QString()}));
    RecordingDialogs ui;
    MainWindow form;
    LaterWindows later(form);
    QTRY_VERIFY(deferredStepRan(form));
    QCOMPARE(later.termsMemo.toPlainText(), QStringLiteral("\n\nУсловия"));
    // Read back as the memo shows its lines, the way "Ok" writes them again.
    const QStringList footer{QString(), QStringLiteral("Спасибо!"), QString()};
    // The empty last line is compared too. If it were dropped, saving the memo again would shorten
    // the file.
    QCOMPARE(displayedLines(later.footerMemo), footer);
}

void StartupFilesTest::deferredStepRunsOnceAndNotTooSoon() {
    WorkDir dir;
    writeFooterTexts(dir);
    RecordingDialogs ui;
    // The clock starts before the window does, so the measured time includes the timer's whole
    // wait and can't come out shorter than it.
    QElapsedTimer sinceArmed;
    sinceArmed.start();
    MainWindow form;
    LaterWindows later(form);
    QVERIFY(form.deferredStepTimer->isActive());
    QTRY_VERIFY(!later.footerMemo.toPlainText().isEmpty());
    QVERIFY2(sinceArmed.elapsed() >= 100, qPrintable(QString::number(sinceArmed.elapsed())));
    QVERIFY(!form.deferredStepTimer->isActive());
    // The wait is longer than the shortest delay allowed above, which gives a repeating timer the
    // chance to fire again. A second run that added to the memo would show the text twice.
    QTest::qWait(250);
    QCOMPARE(later.footerMemo.toPlainText(), QStringLiteral("Спасибо!"));
}

void StartupFilesTest::clockKeepsTheDateValues() {
    WorkDir dir;
    FakeClock clock(QDateTime(QDate(2009, 3, 5), QTime(23, 59, 58)));
    RecordingDialogs ui;
    MainWindow form;
    // Until the first tick there is no date: the text is empty and the month and year are 0. Code
    // that uses them must run after a tick.
    QVERIFY(form.TodayText.isEmpty());
    QCOMPARE(form.CurrentMonth, 0);
    QCOMPARE(form.CurrentYear, 0);
    QVERIFY(form.clockTimer->isActive());
    QCOMPARE(form.clockTimer->interval(), 500);
    QCOMPARE(form.clockTimeLabel->font().family(), QStringLiteral("Times New Roman"));
    QCOMPARE(form.clockTimeLabel->font().pixelSize(), 48);
    QCOMPARE(form.clockDateLabel->font().pixelSize(), 32);
    // The tick is called directly, so the first values can be checked without waiting for the
    // timer.
    form.tickClock();
    QCOMPARE(form.TodayText, QStringLiteral("05.03.2009"));
    QCOMPARE(form.clockTimeLabel->text(), QStringLiteral("23:59:58"));
    QCOMPARE(form.clockDateLabel->text(), QStringLiteral("05.03.2009"));
    QCOMPARE(form.CurrentMonth, 3);
    QCOMPARE(form.CurrentYear, 2009);
    clock.set(QDateTime(QDate(2031, 12, 31), QTime(0, 0, 1)));
    // This change has to come from the running timer, as nothing calls the tick here. Two seconds
    // leave room for four intervals of 500 ms.
    QTRY_COMPARE_WITH_TIMEOUT(form.TodayText, QStringLiteral("31.12.2031"), 2000);
    QCOMPARE(form.CurrentMonth, 12);
    QCOMPARE(form.CurrentYear, 2031);
}

QTEST_MAIN(StartupFilesTest)
#include "tst_startup_files.moc"

void StartupFilesTest::footerTextTooLargeIsLeftUnreadAndKeptAside_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("loaded");
    // Each name gives three rows: a size that is still loaded, one a byte larger that isn't, and a
    // huge one. The second name has a capital letter, so the message must show it as it is on the
    // disk while the backup name is in small letters.
    for (const QString name : {"garant.dat", "Kvit.dat"}) {
        QTest::addRow("%s at the limit", qPrintable(name)) << name << MaxTextFileSize << true;
        QTest::addRow("%s a byte past it", qPrintable(name))
            << name << MaxTextFileSize + 1 << false;
        // Sparse: it takes no room on the disk, and reading it would take a gigabyte of memory.
        QTest::addRow("%s of 1 GiB", qPrintable(name)) << name << (qint64(1) << 30) << false;
    }
}

void StartupFilesTest::footerTextTooLargeIsLeftUnreadAndKeptAside() {
    QFETCH(QString, fileName);
    QFETCH(qint64, size);
    QFETCH(bool, loaded);
    WorkDir dir;
    dir.write("kvit.bak", "not in the way");
    // The backup name is added to the full file name, so the first choice, such as kvit.dat.bak,
    // is taken and the next one is kvit.dat.bak1. The kvit.bak above lacks the ".dat" and doesn't
    // count.
    dir.write(fileName.toLower() + ".bak", "an older copy");
    // Lines of one long word: the memo must wrap them anywhere.
    const QByteArray start = QByteArray(1000, 'x') + "\r\n" + QByteArray(1000, 'y') + "\r\n";
    {
        QFile file(dir.file(fileName));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(start) == start.size());
        // The file grows from its 2004 bytes of text to the wanted size with zero bytes, which is
        // why the memo is later compared only by its beginning. The block closes the file before
        // the window opens it.
        QVERIFY(file.resize(size));
    }
    RecordingDialogs ui;
    MainWindow form;
    LaterWindows later(form);
    QTRY_VERIFY(deferredStepRan(form));
    QPlainTextEdit& memo = fileName == "garant.dat" ? later.termsMemo : later.footerMemo;
    // One check serves both cases: a loaded file must show its first line, and an unread one must
    // not.
    QCOMPARE(memo.toPlainText().startsWith(QString(1000, 'x') + '\n'), loaded);
    const QString backup = fileName.toLower() + ".bak1";
    // No register here: start-up says so first.
    QStringList expected{OpenFailed};
    if (!loaded)
        expected << QStringLiteral("Файл %1 больше 64 КБ, поэтому он не загружен. Файл не "
                                   "изменён: при сохранении нового текста он будет сохранён "
                                   "под именем %2.")
                        .arg(fileName, backup);
    QCOMPARE(ui.messages(), expected);
    QCOMPARE(QFileInfo(dir.file(fileName)).size(), size);
    // Start-up only announces the backup name. The file stays in place at its full size until a
    // new text is really saved.
    QVERIFY(!dir.exists(backup));

    // The dialogs' "Ok" writes through this: the unread file goes aside whole first.
    QVERIFY(writeTextLines(fileName.toLower(), {QStringLiteral("Новый текст")}));
    QCOMPARE(dir.read(fileName), textFileBytes({QStringLiteral("Новый текст")}));
    // The older backup must survive, which is why a numbered name is used instead of writing over
    // it.
    QCOMPARE(dir.read(fileName.toLower() + ".bak"), QByteArray("an older copy"));
    // A text that was loaded has been seen and edited by the user, so it is simply replaced. Only
    // an unread one is put aside.
    QCOMPARE(dir.exists(backup), !loaded);
    if (!loaded) {
        QCOMPARE(QFileInfo(dir.file(backup)).size(), size);
        QFile kept(dir.file(backup));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        // The size and the first 2004 bytes are enough to recognise the file, without reading a
        // gigabyte into memory.
        QCOMPARE(kept.read(start.size()), start);
    }
}
