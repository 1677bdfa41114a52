#pragma once
// The line stream's surface on a real printer, or on a PDF file when the print dialog chose
// one: QPainter on the QPrinter, in the printer's own device units.
#include "printing/print_surface.h"

#include <QPainter>

class QPrinter;

class PrinterSurface final : public PrintSurface {
public:
    explicit PrinterSurface(QPrinter& printer);
    ~PrinterSurface() override;

    void beginJob() override;
    void newPage() override;
    void endJob() override;
    int pageWidth() const override;
    int pageHeight() const override;
    int verticalDpi() const override;
    void setFont(const QFont& font, const QColor& color) override;
    int fontHeight() const override;
    int averageCharWidth() const override;
    int textWidth(const QString& text) const override;
    void drawText(int x, int y, const QString& text) override;

private:
    QPrinter& m_printer;
    QPainter m_painter;
};
