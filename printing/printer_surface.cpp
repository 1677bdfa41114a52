#include "printing/printer_surface.h"

#include "platform/program_error.h"

#include <QFontMetrics>
#include <QPrinter>

PrinterSurface::PrinterSurface(QPrinter& printer) : m_printer(printer) {}

PrinterSurface::~PrinterSurface() {
    if (m_painter.isActive())
        m_painter.end();
}

void PrinterSurface::beginJob() {
    m_printer.setDocName(QString());
    // Painting starts at the top-left corner of the printable area, with no margin added.
    m_printer.setFullPage(false);
    if (!m_painter.begin(&m_printer))
        throw ProgramError(QStringLiteral("Printer selected is not valid"));
}

void PrinterSurface::newPage() {
    m_printer.newPage();
}

void PrinterSurface::endJob() {
    if (m_painter.isActive())
        m_painter.end();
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
