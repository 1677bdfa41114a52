#pragma once
// A PrintSurface with fixed metrics that records what the line stream does with it, so the
// stream's arithmetic can be checked dot by dot. A font's height in dots is its pixel size
// (the stream sizes fonts in dots for the surface); every character is half that wide unless
// the test gives it a width of its own.
#include "platform/program_error.h"
#include "printing/print_surface.h"

#include <QHash>
#include <QStringList>
#include <optional>

class RecordingSurface : public PrintSurface {
public:
    int width = 1000;
    int height = 2000;
    int dpi = 72;                 // at 72 dots per inch a size in points is the same number of dots
    QHash<QChar, int> charWidths; // widths that differ from half the font's height
    std::optional<QString> beginFailure; // beginJob throws this when set

    // What happened, in order: "begin", "page", "end", "font <px>px",
    // "draw <x>,<y> <text>".
    QStringList calls;
    // Only the drawings and page ends, the shape of the printed pages.
    QStringList drawings() const {
        QStringList out;
        for (const QString& call : calls)
            if (call.startsWith(QLatin1String("draw ")) || call == QLatin1String("page"))
                out << call;
        return out;
    }
    int pages() const { return calls.count(QStringLiteral("page")) + (begun ? 1 : 0); }
    bool begun = false;

    void beginJob() override {
        if (beginFailure)
            throw ProgramError(*beginFailure);
        begun = true;
        calls << QStringLiteral("begin");
    }
    void newPage() override { calls << QStringLiteral("page"); }
    void endJob() override { calls << QStringLiteral("end"); }
    int pageWidth() const override { return width; }
    int pageHeight() const override { return height; }
    int verticalDpi() const override { return dpi; }
    void setFont(const QFont& font, const QColor&) override {
        m_px = font.pixelSize();
        calls << QStringLiteral("font %1px").arg(m_px);
    }
    int fontHeight() const override { return m_px; }
    int averageCharWidth() const override { return m_px / 2; }
    int textWidth(const QString& text) const override {
        int sum = 0;
        for (const QChar c : text)
            sum += charWidths.value(c, m_px / 2);
        return sum;
    }
    void drawText(int x, int y, const QString& text) override {
        calls << QStringLiteral("draw %1,%2 %3").arg(x).arg(y).arg(text);
    }

private:
    int m_px = 0;
};
