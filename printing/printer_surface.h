#pragma once
// The line stream's surface on a real printer, or on a PDF file when the print dialog chose
// one: QPainter on the QPrinter, in the printer's own device units.
#include "printing/print_surface.h"

#include <QPainter>
#include <vector>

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
    // One thing the job did, kept while a job must be drawn more than once.
    struct Step {
        enum Kind { Font, Text, Page } kind;
        QFont font;
        QColor color;
        int x = 0, y = 0;
        QString text;
    };
    void paintFont(const QFont& font, const QColor& color);
    void paintText(int x, int y, const QString& text);
    void replay(const Step& step);

    QPrinter& m_printer;
    QPainter m_painter;
    // A printer that makes no copies itself (a PDF file among them) gets the job drawn once
    // for every copy chosen, each copy from a new page.
    int m_drawnCopies = 1;
    std::vector<Step> m_steps;
};
