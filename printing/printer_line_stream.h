#pragma once
// The printer line stream: each segment is drawn at the current position of the current line
// and moves right; a line end moves down by the line's height; a page begins by itself near
// the bottom. All layout of a printout comes from leading spaces, fonts and line ends.
#include "printing/line_stream.h"
#include "printing/print_surface.h"

#include <memory>

class QPrinter;

class PrinterLineStream final : public LineStream {
public:
    // Draws on the given surface (not owned).
    explicit PrinterLineStream(PrintSurface& surface);
    // Draws with QPainter on the printer, as the print dialog left it.
    explicit PrinterLineStream(QPrinter& printer);
    // A job still open is ended, so no job outlives its printout.
    ~PrinterLineStream() override;
    PrinterLineStream(const PrinterLineStream&) = delete;
    PrinterLineStream& operator=(const PrinterLineStream&) = delete;

    void UseFont(const PrintFont& font) override;
    void BeginJob() override;
    void WriteText(const QString& text) override;
    void EndLine() override;
    void EndJob() override;

    bool isOpen() const { return m_open; }
    // Whether any stream of the program has a job open; at most one may.
    static bool jobInProgress();

    // The state, in device units, for tests and for the curious.
    int x() const { return m_x; }
    int y() const { return m_y; }
    int lineHeight() const { return m_h; }
    int pageWidth() const { return m_w; }
    int pageHeight() const { return m_pageH; }

private:
    void applyFont();
    void drawRun(QString run);
    void tab();
    void newPage();

    std::unique_ptr<PrintSurface> m_ownSurface;
    PrintSurface& m_surface;
    PrintFont m_font;
    bool m_open = false;
    int m_w = 0, m_pageH = 0;
    int m_x = 0, m_y = 0, m_h = 0;
};
