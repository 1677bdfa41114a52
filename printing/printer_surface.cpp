#include "printing/printer_surface.h"

#include "platform/program_error.h"

#include <QFontMetrics>
#include <QPageLayout>
#include <QPrinter>
#include <algorithm>

PrinterSurface::PrinterSurface(QPrinter& printer) : m_printer(printer) {}

PrinterSurface::~PrinterSurface() {
    if (m_painter.isActive())
        m_painter.end();
}

void PrinterSurface::beginJob() {
    m_printer.setDocName(QString());
    // Painting starts at the top-left corner of the printable area, with no margin added: the
    // printable area is the sheet less what the printer itself reports it cannot print on
    // (nothing, for cups-pdf and a PDF file). Qt's own default margins (10 points on a PDF
    // printer) and margins from a page set-up are not the printer's and are dropped.
    const QPageLayout layout = m_printer.pageLayout();
    m_printer.setFullPage(false);
    m_printer.setPageMargins(layout.minimumMargins(), layout.units());
    m_drawnCopies = m_printer.supportsMultipleCopies() ? 1 : std::max(1, m_printer.copyCount());
    m_steps.clear();
    if (!m_painter.begin(&m_printer))
        throw ProgramError(QStringLiteral("Printer selected is not valid"));
}

void PrinterSurface::newPage() {
    if (m_drawnCopies > 1)
        m_steps.push_back(Step{Step::Page, {}, {}, 0, 0, {}});
    m_printer.newPage();
}

void PrinterSurface::endJob() {
    if (!m_painter.isActive())
        return;
    for (int copy = 2; copy <= m_drawnCopies; ++copy) {
        m_printer.newPage();
        for (const Step& step : m_steps)
            replay(step);
    }
    m_steps.clear();
    m_painter.end();
}

void PrinterSurface::replay(const Step& step) {
    switch (step.kind) {
    case Step::Font:
        paintFont(step.font, step.color);
        break;
    case Step::Text:
        paintText(step.x, step.y, step.text);
        break;
    case Step::Page:
        m_printer.newPage();
        break;
    }
}

int PrinterSurface::pageWidth() const {
    return m_printer.width();
}
int PrinterSurface::pageHeight() const {
    return m_printer.height();
}
int PrinterSurface::verticalDpi() const {
    return m_printer.logicalDpiY();
}

void PrinterSurface::setFont(const QFont& font, const QColor& color) {
    if (m_drawnCopies > 1)
        m_steps.push_back(Step{Step::Font, font, color, 0, 0, {}});
    paintFont(font, color);
}

void PrinterSurface::paintFont(const QFont& font, const QColor& color) {
    m_painter.setFont(font);
    m_painter.setPen(color);
}

int PrinterSurface::fontHeight() const {
    const QFontMetrics metrics = m_painter.fontMetrics();
    return metrics.ascent() + metrics.descent();
}

int PrinterSurface::averageCharWidth() const {
    return m_painter.fontMetrics().averageCharWidth();
}

int PrinterSurface::textWidth(const QString& text) const {
    return m_painter.fontMetrics().horizontalAdvance(text);
}

void PrinterSurface::drawText(int x, int y, const QString& text) {
    if (m_drawnCopies > 1)
        m_steps.push_back(Step{Step::Text, {}, {}, x, y, text});
    paintText(x, y, text);
}

void PrinterSurface::paintText(int x, int y, const QString& text) {
    const QPoint baseline(x, y + m_painter.fontMetrics().ascent());
    if (x + textWidth(text) <= pageWidth()) {
        m_painter.drawText(baseline, text);
        return;
    }
    // Only a character wider than the whole page gets here: it stops at the page's edge.
    m_painter.save();
    m_painter.setClipRect(QRect(0, 0, pageWidth(), pageHeight()));
    m_painter.drawText(baseline, text);
    m_painter.restore();
}
