/*
 * Checks that displayedLines returns a memo's text as the lines a user sees, wrapping included,
 * and that appendMemoLine adds to those lines. Expected lines come from tables for short texts and
 * from the layout of a shown QPlainTextEdit for long ones. The memos are shaped by one helper,
 * because width, font and wrap mode decide where lines break.
 */
#include "platform/memo_lines.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>
#include <QtTest>

namespace {
// A footer memo as the receipt settings have it: 345 x 185, wrapping, no scroll bars.
void shapeAsFooterMemo(QPlainTextEdit& memo) {
    memo.resize(345, 185);
    // A visible vertical bar would narrow the text area and move the line breaks, so the bars are
    // off as part of the shape.
    memo.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo.setLineWrapMode(QPlainTextEdit::WidgetWidth);
    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSize(12);
    memo.setFont(font);
}

// What the memo itself drew, line by line, once shown: every line of every block's layout.
QStringList linesTheMemoDrew(const QPlainTextEdit& memo) {
    QStringList lines;
    for (QTextBlock block = memo.document()->begin(); block.isValid(); block = block.next()) {
        // The layout has its lines once the memo has been laid out, so callers show the memo and
        // wait for it before reading them.
        const QTextLayout* layout = block.layout();
        // One block is one paragraph and may hold several layout lines. Line positions count from
        // the start of the block, which is why they index block.text() directly.
        for (int i = 0; i < layout->lineCount(); ++i)
            lines << block.text().mid(layout->lineAt(i).textStart(),
                                      layout->lineAt(i).textLength());
    }
    return lines;
}

const QString longParagraph =
    QStringLiteral("Гарантия на выполненные работы распространяется только на замененные детали и "
                   "не распространяется на механические повреждения и следы попадания влаги");
} // namespace

class MemoLinesTest : public QObject {
    Q_OBJECT
private slots:
    void countsLinesAsTheMemoHoldsThem_data();
    void countsLinesAsTheMemoHoldsThem();
    void longParagraphCountsAsTheLinesItWrapsInto();
    void hiddenMemoWrapsAsItWillShow();
    void memoWithoutWrappingKeepsParagraphs();
    void appendedLinesFollowTheLinesShown_data();
    void appendedLinesFollowTheLinesShown();
};

void MemoLinesTest::countsLinesAsTheMemoHoldsThem_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("empty memo") << QString() << QStringList{};
    QTest::newRow("one line") << "Спасибо" << QStringList{"Спасибо"};
    // An empty last line is where the cursor waits after a line break and is not counted. Just one
    // is dropped: "Спасибо\n\n" splits into three parts, the last goes, and the empty second line
    // remains.
    QTest::newRow("one empty last line not counted") << "Спасибо\n" << QStringList{"Спасибо"};
    QTest::newRow("only the last empty line dropped") << "Спасибо\n\n"
                                                      << QStringList{"Спасибо", ""};
    QTest::newRow("empty first line kept") << "\nвторая" << QStringList{"", "вторая"};
    QTest::newRow("empty lines in the middle kept") << "a\n\n\nb" << QStringList{"a", "", "", "b"};
    // The break splits into two empty lines; dropping the last leaves one. An empty memo has a
    // single empty line and so ends with none.
    QTest::newRow("a lone line break") << "\n" << QStringList{""};
}

void MemoLinesTest::countsLinesAsTheMemoHoldsThem() {
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QPlainTextEdit memo;
    shapeAsFooterMemo(memo);
    memo.setPlainText(text);
    QCOMPARE(displayedLines(memo), lines);
}

void MemoLinesTest::longParagraphCountsAsTheLinesItWrapsInto() {
    QPlainTextEdit memo;
    shapeAsFooterMemo(memo);
    // Three cases in one text: a line that fits, a paragraph that breaks between words, and 80
    // letters with no place to break.
    memo.setPlainText(QStringLiteral("Первая строка\n") + longParagraph + QStringLiteral("\n") +
                      QString(80, QLatin1Char('W')));
    memo.show();
    // Showing is asynchronous. Without the wait the layout might not yet reflect the shown size,
    // and the drawn lines would be no reliable reference.
    QVERIFY(QTest::qWaitForWindowExposed(&memo));
    const QStringList drawn = linesTheMemoDrew(memo);
    const QStringList lines = displayedLines(memo);
    QCOMPARE(lines, drawn);
    // The paragraph and the unbroken run of letters each wrap into several lines; the run
    // is broken inside itself, as the memo breaks it.
    QVERIFY2(lines.size() >= 6, qPrintable(lines.join(QLatin1Char('|'))));
    QCOMPARE(lines.first(), QStringLiteral("Первая строка"));
    // Joining without a separator must give back the text, so wrapping may neither lose nor add a
    // character, including the blanks at which a line is broken.
    QCOMPARE(lines.mid(1).join(QString()), longParagraph + QString(80, QLatin1Char('W')));
    memo.close();
    QVERIFY(QApplication::topLevelWidgets().isEmpty() ||
            !QApplication::topLevelWidgets().first()->isVisible());
}

void MemoLinesTest::hiddenMemoWrapsAsItWillShow() {
    QPlainTextEdit memo;
    shapeAsFooterMemo(memo);
    memo.setPlainText(longParagraph);
    // Taken before show(), so the wrapping has to follow from the memo's size and font without a
    // visible window. The size check makes sure that the text really wraps; otherwise the
    // comparison below would prove little.
    const QStringList beforeShowing = displayedLines(memo);
    QVERIFY(beforeShowing.size() > 1);
    memo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&memo));
    QCOMPARE(linesTheMemoDrew(memo), beforeShowing);
    memo.close();
}

void MemoLinesTest::memoWithoutWrappingKeepsParagraphs() {
    QPlainTextEdit memo;
    shapeAsFooterMemo(memo);
    // Set after the shaping helper, which turns wrapping on.
    memo.setLineWrapMode(QPlainTextEdit::NoWrap);
    memo.setPlainText(longParagraph + QStringLiteral("\nb"));
    QCOMPARE(displayedLines(memo), (QStringList{longParagraph, "b"}));
}

void MemoLinesTest::appendedLinesFollowTheLinesShown_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("appended");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("empty lines first")
        << QString() << QStringList{"", "", "x"} << QStringList{"", "", "x"};
    QTest::newRow("an empty line last")
        << QString() << QStringList{"x", ""} << QStringList{"x", ""};
    // An appended empty line has to count, although displayedLines drops an empty last line.
    // Appending it must therefore leave a line break behind: the text "\n" is what reads as one
    // empty line.
    QTest::newRow("only an empty line") << QString() << QStringList{""} << QStringList{""};
    QTest::newRow("after typed text") << "раз" << QStringList{"два"} << QStringList{"раз", "два"};
    // The typed break already opened a new line, and the first appended line takes that place. The
    // result has one empty line between the words, not two.
    QTest::newRow("after typed text and a line break")
        << "раз\n"
        << QStringList{"", "два"} << QStringList{"раз", "", "два"};
}

void MemoLinesTest::appendedLinesFollowTheLinesShown() {
    QFETCH(QString, text);
    QFETCH(QStringList, appended);
    QFETCH(QStringList, lines);
    QPlainTextEdit memo;
    shapeAsFooterMemo(memo);
    memo.setPlainText(text);
    // Lines go in one by one, so each append works on what the previous one left, including its
    // trailing empty line.
    for (const QString& line : appended)
        appendMemoLine(memo, line);
    QCOMPARE(displayedLines(memo), lines);
}

// Widgets need a full QApplication, which this macro creates, unlike the GUI-less variant.
QTEST_MAIN(MemoLinesTest)
#include "tst_memo_lines.moc"
