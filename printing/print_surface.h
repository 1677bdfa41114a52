#pragma once
// The few things the line stream needs of a printer. One surface draws with QPainter on a
// QPrinter (printing/printer_surface.h); tests use one with fixed metrics that records what
// was drawn, so the stream's arithmetic can be checked dot by dot.
#include <QColor>
#include <QFont>
#include <QString>

class PrintSurface {
public:
    virtual ~PrintSurface() = default;

    // Opens the job with its first page; throws ProgramError when the printer cannot be
    // opened. Page size and resolution are valid from here to endJob().
    virtual void beginJob() = 0;
    virtual void newPage() = 0;
    virtual void endJob() = 0;

    // The printable area in device units, and the vertical resolution in dots per inch.
    virtual int pageWidth() const = 0;
    virtual int pageHeight() const = 0;
    virtual int verticalDpi() const = 0;

    // The font is already sized in device units (pixelSize); metrics are of that font.
    virtual void setFont(const QFont& font, const QColor& color) = 0;
    virtual int fontHeight() const = 0; // ascent plus descent
    virtual int averageCharWidth() const = 0;
    virtual int textWidth(const QString& text) const = 0;
    // The text's top-left corner at (x, y); whatever passes the page's edge is clipped.
    virtual void drawText(int x, int y, const QString& text) = 0;
};
