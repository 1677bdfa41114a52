#pragma once
// What a printout put into a PDF file, read back with poppler's pdftotext, the way a person
// reading the page would see it: line by line, in page order.
#include <QProcess>
#include <QStringList>

// Whether pdftotext can be run here (poppler-utils).
inline bool havePdfToText() {
    QProcess probe;
    probe.start(QStringLiteral("pdftotext"), {QStringLiteral("-v")});
    return probe.waitForFinished(10000) && probe.exitStatus() == QProcess::NormalExit;
}

struct PdfText {
    QStringList lines; // runs of blanks made one, ends trimmed, empty lines left out
    int pages = 0;
};

// The text of the file laid out as printed; empty when pdftotext fails.
inline PdfText pdfText(const QString& pdf) {
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!tool.waitForFinished(30000) || tool.exitCode() != 0)
        return {};
    const QString text = QString::fromUtf8(tool.readAllStandardOutput());
    PdfText result;
    result.pages = int(text.count(QLatin1Char('\f')));
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QString simple = line.simplified();
        if (!simple.isEmpty())
            result.lines << simple;
    }
    return result;
}
