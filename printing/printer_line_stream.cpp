/*
 * Lays text out on a PrintSurface by tracking a pen position, the height of the current line and
 * the page size. Between BeginJob and EndJob, WriteText cuts its text at control characters,
 * drawRun draws the pieces and wraps them at the right edge, and EndLine moves down and turns the
 * page. A flag shared by all streams keeps a second job from starting while one is open.
 */
#include "printing/printer_line_stream.h"

#include "platform/program_error.h"
#include "printing/print_styles.h"
#include "printing/printer_surface.h"

#include <algorithm>

namespace {
// One job at a time in the whole program: buttons stay live while a page spools.
bool g_jobOpen = false;

constexpr QChar Tab = QChar(9);
constexpr QChar LineFeed = QChar(10);
constexpr QChar FormFeed = QChar(12);
constexpr QChar CarriageReturn = QChar(13);
} // namespace

PrinterLineStream::PrinterLineStream(PrintSurface& surface) : m_surface(surface) {}

// m_ownSurface is declared before m_surface and so is built first; the reference depends on that
// order.
PrinterLineStream::PrinterLineStream(QPrinter& printer)
    : m_ownSurface(std::make_unique<PrinterSurface>(printer)), m_surface(*m_ownSurface) {}

PrinterLineStream::~PrinterLineStream() {
    // Reached when a printout is abandoned by an exception. Without it the shared flag would stay
    // set and every later BeginJob would throw.
    if (m_open)
        EndJob();
}

bool PrinterLineStream::jobInProgress() {
    return g_jobOpen;
}

void PrinterLineStream::UseFont(const PrintFont& font) {
    m_font = font;
    // Before the job opens the printer's resolution is not yet valid, so the font is only
    // remembered and BeginJob applies it.
    if (m_open)
        applyFont();
}

void PrinterLineStream::applyFont() {
    // A font keeps its size in points: its height in dots follows the printer's resolution.
    QFont device = m_font.font;
    // Qt ignores a pixel size of 0 or less, hence the minimum of 1. A 12 point font becomes 100
    // pixels at 600 dpi.
    device.setPixelSize(
        std::max(1, deviceHeightOfPoints(fontPoints(m_font.font), m_surface.verticalDpi())));
    m_surface.setFont(device, m_font.color);
}

void PrinterLineStream::BeginJob() {
    if (m_open || g_jobOpen)
        throw ProgramError(QStringLiteral("Printing in progress"));
    m_surface.beginJob();
    // Set only after the surface has opened: if its beginJob throws, both flags stay clear and
    // another attempt is possible.
    m_open = true;
    g_jobOpen = true;
    m_w = m_surface.pageWidth();
    m_pageH = m_surface.pageHeight();
    m_x = m_y = m_h = 0;
    applyFont();
}

void PrinterLineStream::WriteText(const QString& text) {
    if (!m_open)
        return;
    QString run;
    for (const QChar c : text) {
        if (c != Tab && c != LineFeed && c != FormFeed && c != CarriageReturn) {
            run += c;
            continue;
        }
        drawRun(run);
        run.clear();
        if (c == Tab)
            tab();
        else if (c == LineFeed)
            EndLine();
        else if (c == FormFeed)
            newPage();
        // CR prints nothing.
    }
    drawRun(run);
}

void PrinterLineStream::tab() {
    // A zero width would make the remainder below divide by zero. With T = 80, x = 0 moves to 80
    // and x = 78 also to 80, but x = 79 moves to 160.
    const int t = 8 * m_surface.averageCharWidth();
    if (t <= 0)
        return;
    // The smallest multiple of T greater than x + 1.
    m_x = m_x + t - ((m_x + t + 1) % t) + 1;
    if (m_x > m_w)
        EndLine();
}

void PrinterLineStream::drawRun(QString run) {
    while (!run.isEmpty()) {
        qsizetype n = run.size();
        int width = m_surface.textWidth(run);
        // Drops characters from the end until the rest fits, so lines break between characters,
        // not words. With 100 dots left and characters 30 wide, three of five are drawn and two go
        // to the next line.
        while (n > 0 && m_x + width > m_w) {
            --n;
            width = m_surface.textWidth(run.left(n));
        }
        if (n == 0) {
            // Nothing fits beside the text already on this line, so the same run is tried again
            // from x = 0.
            if (m_x > 0) {
                EndLine();
                continue;
            }
            // A character wider than the whole page: drawn alone on its line, clipped at
            // the edge, so the stream still moves on.
            n = 1;
            width = m_surface.textWidth(run.left(1));
        }
        const int height = m_surface.fontHeight();
        // The tallest font on the line sets its height, plus 2 dots. After a font 100 high m_h is
        // 102, and only a font higher than 102 raises it again.
        if (height > m_h)
            m_h = height + 2;
        m_surface.drawText(m_x, m_y, run.left(n));
        if (n < run.size()) {
            run.remove(0, n);
            EndLine();
        } else {
            m_x += width;
            run.clear();
        }
    }
}

void PrinterLineStream::EndLine() {
    if (!m_open)
        return;
    m_x = 0;
    // A line without text moves down by the plain font height. m_h is cleared last because the
    // step and the page test both need the height of the line just ended.
    m_y += m_h == 0 ? m_surface.fontHeight() : m_h;
    if (m_y > m_pageH - 2 * m_h)
        newPage();
    m_h = 0;
}

void PrinterLineStream::newPage() {
    m_x = 0;
    m_y = 0;
    m_surface.newPage();
}

void PrinterLineStream::EndJob() {
    if (!m_open)
        return;
    // The flags are cleared first, so a failure in the surface's endJob does not block later jobs.
    m_open = false;
    g_jobOpen = false;
    m_surface.endJob();
}
