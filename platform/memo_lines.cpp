#include "platform/memo_lines.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <climits>

namespace {
// The width the memo lays its text out in: its viewport less the document's margins on both
// sides. Worked out from the memo's own size, so a memo never shown yet (its footer loaded at
// start-up and printed straight away) wraps as it will when it shows.
qreal textWidth(const QPlainTextEdit& memo) {
    if (memo.lineWrapMode() == QPlainTextEdit::NoWrap)
        return qreal(INT_MAX);
    int viewport = memo.contentsRect().width();
    const QScrollBar* bar = memo.verticalScrollBar();
    if (memo.verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn ||
        (memo.verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded && bar->isVisible()))
        viewport -= bar->sizeHint().width();
    return viewport - 2 * memo.document()->documentMargin();
}

// One paragraph broken into the lines a plain text memo draws it in.
QStringList wrappedLines(const QString& paragraph, const QFont& font, const QTextOption& option,
                         qreal width) {
    QTextLayout layout(paragraph, font);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList lines;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLeadingIncluded(true);
        line.setLineWidth(width);
        lines << paragraph.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    return lines;
}
} // namespace

QStringList displayedLines(const QPlainTextEdit& memo) {
    const QTextDocument& document = *memo.document();
    const qreal width = textWidth(memo);
    QStringList lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        lines +=
            wrappedLines(block.text(), document.defaultFont(), document.defaultTextOption(), width);
    // Text that ends in a line break shows an empty line after it that holds nothing.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

void appendMemoLine(QPlainTextEdit& memo, const QString& line) {
    QTextCursor end(memo.document());
    end.movePosition(QTextCursor::End);
    // An empty last block is the line after a line break: the new line goes there.
    if (!end.block().text().isEmpty())
        end.insertBlock();
    end.insertText(line);
    // An empty line is shown only when a line break follows it.
    if (line.isEmpty())
        end.insertBlock();
}
