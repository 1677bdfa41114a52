#include "platform/memo_lines.h"

#include <QPlainTextEdit>

QStringList displayedLines(const QPlainTextEdit& memo) {
    // Placeholder until the wrapping rule is built: paragraphs only.
    QStringList lines = memo.toPlainText().split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}
