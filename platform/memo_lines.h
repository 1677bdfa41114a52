#pragma once
// The lines of a word-wrapping memo exactly as it shows them: a paragraph longer than
// the memo's width counts as every line it wraps into; a single empty last line does not count.
#include <QStringList>

class QPlainTextEdit;

QStringList displayedLines(const QPlainTextEdit& memo);

// Adds one line after the memo's last, an empty one too: the memo then shows the lines it
// showed before and this one, so lines read from a file come back as they were written.
void appendMemoLine(QPlainTextEdit& memo, const QString& line);
