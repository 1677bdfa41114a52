#pragma once
// What a printout writes to: a line-oriented text stream. TPrinterLineStream draws on a
// printer; tests record the calls.
#include <QColor>
#include <QFont>
#include <QString>

struct PrintFont {
    QFont font;
    QColor color = Qt::black;
};

class LineStream {
public:
    virtual ~LineStream() = default;
    virtual void UseFont(const PrintFont& font) = 0;
    virtual void BeginJob() = 0;
    virtual void WriteText(const QString& text) = 0;
    virtual void EndLine() = 0;
    virtual void EndJob() = 0;
};
