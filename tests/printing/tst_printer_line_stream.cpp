/*
 * Drives the printer line stream on a surface that records its calls, and checks the positions,
 * line heights, page breaks and fonts that come out, with no printer involved. Each test sizes the
 * surface, opens a job, sends fonts, texts and line ends, and compares the recorded calls as text.
 * Only one job may be open in the whole program, so a test must not leave one behind. A stream
 * that still has a job ends it on its surface when destroyed, so the surface is declared before
 * the stream.
 */
#include "platform/program_error.h"
#include "printing/print_styles.h"
#include "printing/printer_line_stream.h"
#include "tests/support/recording_surface.h"

#include <QtTest>

namespace {
PrintFont points(int size) {
    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSize(size);
    return PrintFont{font, Qt::black};
}

// Runs a little script on a stream: "font:<points>", "text:<text>", "line".
void run(PrinterLineStream& stream, const QStringList& script) {
    // Both prefixes are five characters long, hence mid(5). QFAIL marks the test as failed but
    // returns only from this function; the caller goes on to end the job.
    for (const QString& step : script) {
        if (step.startsWith(QLatin1String("font:")))
            stream.UseFont(points(step.mid(5).toInt()));
        else if (step.startsWith(QLatin1String("text:")))
            stream.WriteText(step.mid(5));
        else if (step == QLatin1String("line"))
            stream.EndLine();
        else
            QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
    }
}
} // namespace

// Page 100 x 200 dots at 72 dpi; the first font is 10 pt, so 10 dots high, 5 dots a
// character, tab stops every 40 dots, and a line with text 12 dots high.
class PrinterLineStreamTest : public QObject {
    Q_OBJECT
private slots:
    // A job left open by an earlier test fails the next one here, before its body runs.
    void init() { QVERIFY(!PrinterLineStream::jobInProgress()); }

    void drawsSegments_data();
    void drawsSegments();
    void breaksPagesNearTheBottom();
    void emptyLinesBreakPagesPastTheBottom();
    void sizesFontsInPointsOnThePrinter_data();
    void sizesFontsInPointsOnThePrinter();
    void printStylesRoundHalvesAwayFromZero_data();
    void printStylesRoundHalvesAwayFromZero();
    void fontIsCurrentBeforeTheJobAndAfterAPage();
    void refusesASecondJob();
    void printerThatCannotOpenLeavesNoJob();
    void endsAnOpenJobWhenDestroyed();
};

void PrinterLineStreamTest::drawsSegments_data() {
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QStringList>("drawn");
    // 19 characters of 5 dots take 95 of the 100 dots.
    const QString x19 = QString(19, QLatin1Char('x'));

    QTest::newRow("first line at the top-left corner")
        << QStringList{"text:ab"} << QStringList{"draw 0,0 ab"};
    QTest::newRow("two fonts side by side") << QStringList{"text:ab", "font:12", "text:cd"}
                                            << QStringList{"draw 0,0 ab", "draw 10,0 cd"};
    QTest::newRow("empty line: font height, no 2 added")
        << QStringList{"line", "text:a"} << QStringList{"draw 0,10 a"};
    QTest::newRow("line with text: height plus 2")
        << QStringList{"text:a", "line", "text:b"} << QStringList{"draw 0,0 a", "draw 0,12 b"};
    // The first segment sets the line to 20 + 2 = 22. A later one counts only when its bare font
    // height exceeds that: 21 does not, so the next line is at 22 and not at 23.
    QTest::newRow("20 then 21 dots give 22")
        << QStringList{"font:20", "text:a", "font:21", "text:b", "line", "text:c"}
        << QStringList{"draw 0,0 a", "draw 10,0 b", "draw 0,22 c"};
    // 23 is above 22, so the line grows to 23 + 2 = 25.
    QTest::newRow("20 then 23 dots give 25")
        << QStringList{"font:20", "text:a", "font:23", "text:b", "line", "text:c"}
        << QStringList{"draw 0,0 a", "draw 10,0 b", "draw 0,25 c"};
    // A character is half the font height wide, rounded down: 23 / 2 gives 11 for the second
    // segment's x.
    QTest::newRow("a shorter segment later keeps the height")
        << QStringList{"font:23", "text:a", "font:20", "text:b", "line", "text:c"}
        << QStringList{"draw 0,0 a", "draw 11,0 b", "draw 0,25 c"};
    QTest::newRow("tab at 0 moves to T") << QStringList{"text:\ta"} << QStringList{"draw 40,0 a"};
    // Seven x and four i make 7 * 5 + 4 * 1 = 39. The stop at 40 is only one dot away and is
    // passed over, so the text goes to 80.
    QTest::newRow("tab at T - 1 moves to 2T")
        << QStringList{"text:xxxxxxxiiii\ta"} << QStringList{"draw 0,0 xxxxxxxiiii", "draw 80,0 a"};
    // The tabs reach 40, 80 and then 120, past the edge at 100. Nothing was drawn on the line, so
    // it ends as an empty one, 10 dots high and not 12.
    QTest::newRow("tab past the right edge ends the line")
        << QStringList{"text:\t\t\ta"} << QStringList{"draw 0,10 a"};
    QTest::newRow("LF inside a text ends the line")
        << QStringList{"text:ab\ncd"} << QStringList{"draw 0,0 ab", "draw 0,12 cd"};
    QTest::newRow("FF inside a text starts a page at the top-left")
        << QStringList{"text:ab", "line", "text:ab\fcd"}
        << QStringList{"draw 0,0 ab", "draw 0,12 ab", "page", "draw 0,0 cd"};
    // The CR splits the text into two segments but does not send x back: "cd" follows at 2 * 5 =
    // 10.
    QTest::newRow("CR prints nothing")
        << QStringList{"text:ab\rcd"} << QStringList{"draw 0,0 ab", "draw 10,0 cd"};
    // 20 characters of 5 dots fill the width exactly; a run that ends on the edge still fits.
    QTest::newRow("run cut at a character, rest on the next line")
        << QStringList{"text:abcdefghijklmnopqrstuvwxy"}
        << QStringList{"draw 0,0 abcdefghijklmnopqrst", "draw 0,12 uvwxy"};
    // The two spaces are characters 19 and 20, so they stay at the end of the first line.
    QTest::newRow("no space removed at the cut")
        << QStringList{"text:" + QString(18, QLatin1Char('a')) + "  bb"}
        << QStringList{"draw 0,0 " + QString(18, QLatin1Char('a')) + "  ", "draw 0,12 bb"};
    QTest::newRow("a run cut twice")
        << QStringList{"text:" + QString(45, QLatin1Char('z'))}
        << QStringList{"draw 0,0 " + QString(20, QLatin1Char('z')),
                       "draw 0,12 " + QString(20, QLatin1Char('z')), "draw 0,24 zzzzz"};
    // 95 + 3 = 98 leaves 2 dots, too few for an "a" of 5, so the whole segment moves down.
    QTest::newRow("a segment that cannot start goes to the next line")
        << QStringList{"text:" + x19 + "iii", "text:ab"}
        << QStringList{"draw 0,0 " + x19 + "iii", "draw 0,12 ab"};
    // W is 150 dots wide and fits on no line. It is drawn at the start of one all the same, since
    // waiting for a line with room would never end.
    QTest::newRow("a character wider than the page is drawn alone")
        << QStringList{"text:aWb"} << QStringList{"draw 0,0 a", "draw 0,12 W", "draw 0,24 b"};
    // After the W, x is 150 and past the edge, so "b" cannot start there.
    QTest::newRow("after a too-wide character the next segment starts a line")
        << QStringList{"text:W", "text:b"} << QStringList{"draw 0,0 W", "draw 0,12 b"};
}

void PrinterLineStreamTest::drawsSegments() {
    QFETCH(QStringList, script);
    QFETCH(QStringList, drawn);
    RecordingSurface surface;
    surface.width = 100;
    surface.height = 200;
    // The narrow i allows positions that 5-dot characters cannot reach, such as 39 and 98; the W
    // is wider than the page.
    surface.charWidths = {{QLatin1Char('i'), 1}, {QLatin1Char('W'), 150}};
    PrinterLineStream stream(surface);
    stream.UseFont(points(10));
    stream.BeginJob();
    run(stream, script);
    stream.EndJob();
    QCOMPARE(surface.drawings(), drawn);
    QCOMPARE(surface.calls.last(), QStringLiteral("end"));
}

void PrinterLineStreamTest::breaksPagesNearTheBottom() {
    // Lines of 12 dots on a page of 200: the line end that takes y past 200 - 24 = 176 (the
    // fifteenth, to 180) starts a new page; with nothing after it the last page stays empty.
    RecordingSurface surface;
    surface.width = 100;
    surface.height = 200;
    PrinterLineStream stream(surface);
    stream.UseFont(points(10));
    stream.BeginJob();
    for (int i = 0; i < 14; ++i) {
        stream.WriteText(QStringLiteral("a"));
        stream.EndLine();
    }
    // 14 * 12 = 168 is not past 176, so a fifteenth line still goes on the first page.
    QCOMPARE(stream.y(), 168);
    QCOMPARE(surface.pages(), 1);
    stream.WriteText(QStringLiteral("a"));
    stream.EndLine();
    QCOMPARE(surface.pages(), 2);
    QCOMPARE(stream.x(), 0);
    QCOMPARE(stream.y(), 0);
    stream.EndJob();
    // Skips the 13 lines drawn at 0 to 144; the last two and the page break remain.
    QCOMPARE(surface.drawings().mid(13), (QStringList{"draw 0,156 a", "draw 0,168 a", "page"}));
    QCOMPARE(surface.calls.last(), QStringLiteral("end"));
}

void PrinterLineStreamTest::emptyLinesBreakPagesPastTheBottom() {
    // An empty line has h = 0: the page ends only once y passes H itself.
    RecordingSurface surface;
    surface.height = 200;
    PrinterLineStream stream(surface);
    stream.UseFont(points(10));
    stream.BeginJob();
    // 20 * 10 = 200 equals the page height but does not pass it; the next line end would reach
    // 210.
    for (int i = 0; i < 20; ++i)
        stream.EndLine();
    QCOMPARE(stream.y(), 200);
    QCOMPARE(surface.pages(), 1);
    stream.EndLine();
    QCOMPARE(surface.pages(), 2);
    QCOMPARE(stream.y(), 0);
    stream.EndJob();
}

// Dots are size * dpi / 72, rounded to the nearest: 20 * 600 / 72 = 166.67 gives 167, and 14 * 300
// / 72 = 58.33 gives 58.
void PrinterLineStreamTest::sizesFontsInPointsOnThePrinter_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("dots");
    QTest::newRow("20 pt at 600 dpi") << 20 << 600 << 167;
    QTest::newRow("12 pt at 600 dpi") << 12 << 600 << 100;
    QTest::newRow("14 pt at 300 dpi") << 14 << 300 << 58;
    QTest::newRow("16 pt at 1200 dpi") << 16 << 1200 << 267;
    QTest::newRow("8 pt at 96 dpi") << 8 << 96 << 11;
}

void PrinterLineStreamTest::sizesFontsInPointsOnThePrinter() {
    QFETCH(int, size);
    QFETCH(int, dpi);
    QFETCH(int, dots);
    RecordingSurface surface;
    surface.dpi = dpi;
    PrinterLineStream stream(surface);
    stream.UseFont(points(size));
    stream.BeginJob();
    stream.EndJob();
    QVERIFY(surface.calls.contains(QStringLiteral("font %1px").arg(dots)));
    // Begin, font and end: the font chosen before the job is set once, when the job opens.
    QCOMPARE(surface.calls.size(), 3);

    // A font given in screen pixels (the font dialog's 11 px) keeps its points: 8.
    QFont pixels(QStringLiteral("MS Sans Serif"));
    // At 96 dpi, 11 * 72 / 96 = 8.25.
    pixels.setPixelSize(11);
    QCOMPARE(fontPoints(pixels), 8);
}

// Points are -height * 72 / 96: -27 gives 20.25 and so 20. The halves tell the roundings apart:
// 4.5 would become 4 if halves went to the even number, and -1.5 would become -1 if they went up.
void PrinterLineStreamTest::printStylesRoundHalvesAwayFromZero_data() {
    QTest::addColumn<int>("heightAt96");
    QTest::addColumn<int>("size");
    QTest::newRow("-27") << -27 << 20;
    QTest::newRow("-29") << -29 << 22;
    QTest::newRow("-21") << -21 << 16;
    QTest::newRow("-19") << -19 << 14;
    QTest::newRow("-16") << -16 << 12;
    QTest::newRow("-11") << -11 << 8;
    QTest::newRow("-2 is 1.5") << -2 << 2;
    QTest::newRow("-6 is 4.5") << -6 << 5;
    QTest::newRow("2 is -1.5") << 2 << -2;
}

void PrinterLineStreamTest::printStylesRoundHalvesAwayFromZero() {
    QFETCH(int, heightAt96);
    QFETCH(int, size);
    QCOMPARE(printStylePoints(heightAt96), size);
}

void PrinterLineStreamTest::fontIsCurrentBeforeTheJobAndAfterAPage() {
    RecordingSurface surface;
    PrinterLineStream stream(surface);
    stream.UseFont(points(20));
    stream.BeginJob();
    stream.WriteText(QStringLiteral("a\fb"));
    stream.EndJob();
    // "font" follows "begin" although UseFont came first, and is not repeated after "page": the
    // new page goes on in the same font.
    QCOMPARE(surface.calls,
             (QStringList{"begin", "font 20px", "draw 0,0 a", "page", "draw 0,0 b", "end"}));
}

void PrinterLineStreamTest::refusesASecondJob() {
    RecordingSurface first, second;
    PrinterLineStream stream(first);
    stream.BeginJob();
    QVERIFY(PrinterLineStream::jobInProgress());
    // The open job is known to all streams, so the stream that holds it is refused just as another
    // one is.
    try {
        stream.BeginJob();
        QFAIL("a second BeginJob on the same stream was accepted");
    } catch (const ProgramError& e) {
        QCOMPARE(e.text(), QStringLiteral("Printing in progress"));
    }
    PrinterLineStream other(second);
    try {
        other.BeginJob();
        QFAIL("a job was begun while another was open");
    } catch (const ProgramError& e) {
        QCOMPARE(e.text(), QStringLiteral("Printing in progress"));
    }
    // The refusal comes before the second surface is touched.
    QVERIFY(second.calls.isEmpty());
    stream.EndJob();
    QVERIFY(!PrinterLineStream::jobInProgress());
    // A refused stream stays usable and can begin once the other job has ended.
    other.BeginJob();
    other.EndJob();
    QCOMPARE(first.calls.count(QStringLiteral("begin")), 1);
}

void PrinterLineStreamTest::printerThatCannotOpenLeavesNoJob() {
    RecordingSurface surface;
    surface.beginFailure = QStringLiteral("Printer selected is not valid");
    PrinterLineStream stream(surface);
    stream.UseFont(points(12));
    try {
        stream.BeginJob();
        QFAIL("BeginJob succeeded on a printer that cannot open");
    } catch (const ProgramError& e) {
        QCOMPARE(e.text(), QStringLiteral("Printer selected is not valid"));
    }
    QVERIFY(!stream.isOpen());
    QVERIFY(!PrinterLineStream::jobInProgress());
    // Text written with no job open is dropped without an error and without a call to the surface.
    stream.WriteText(QStringLiteral("lost"));
    QVERIFY(surface.calls.isEmpty());
    surface.beginFailure.reset();
    // The same stream can try again, and the font chosen before the failure still applies.
    stream.BeginJob();
    stream.EndJob();
    QCOMPARE(surface.calls, (QStringList{"begin", "font 12px", "end"}));
}

void PrinterLineStreamTest::endsAnOpenJobWhenDestroyed() {
    RecordingSurface surface;
    {
        // The inner block destroys the stream while the surface is still there to record the end.
        PrinterLineStream stream(surface);
        stream.BeginJob();
    }
    QVERIFY(!PrinterLineStream::jobInProgress());
    QCOMPARE(surface.calls.last(), QStringLiteral("end"));
}

QTEST_MAIN(PrinterLineStreamTest)
#include "tst_printer_line_stream.moc"
