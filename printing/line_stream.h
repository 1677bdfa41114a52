#pragma once
// What a printout writes to: a line-oriented text stream. PrinterLineStream draws on a
// printer; tests record the calls (tests/support/recording_line_stream.h).
#include <QColor>
#include <QFont>
#include <QString>

// A font as a printout makes it current: the face, size in points (or in screen pixels at
// 96 per inch), style and the colour the text is drawn in.
struct PrintFont {
    QFont font;
    QColor color = Qt::black;
    bool operator==(const PrintFont& other) const {
        return font == other.font && color == other.color;
    }
};

class LineStream {
public:
    virtual ~LineStream() = default;
    // Makes the font current for every segment written after it; allowed before BeginJob.
    virtual void UseFont(const PrintFont& font) = 0;
    // Starts the job and its first page at the top-left corner of the printable area.
    // Throws ProgramError ("Printing in progress", "Printer selected is not valid", or the
    // back end's own text); after a failure no job is open.
    virtual void BeginJob() = 0;
    virtual void WriteText(const QString& text) = 0;
    virtual void EndLine() = 0;
    virtual void EndJob() = 0;
};
