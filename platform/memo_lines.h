#pragma once
// The lines of a word-wrapping memo exactly as it shows them: a paragraph longer than
// the memo's width counts as every line it wraps into; a single empty last line does not count.
#include <QStringList>

class QPlainTextEdit;

QStringList displayedLines(const QPlainTextEdit& memo);
