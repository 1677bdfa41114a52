/*
 * Converts sizes between pixels at 96 per inch, points and printer dots, and keeps the print
 * styles as fonts of hidden labels on a window. addPrintStyleLabels has to run on a window before
 * printStyleOf can find a style there by its label's object name. The size arithmetic shares one
 * rounding helper.
 */
#include "printing/print_styles.h"

#include "platform/program_error.h"

#include <QFontInfo>
#include <QLabel>
#include <QWidget>
#include <cstdlib>

namespace {
// a / b rounded to the nearest whole number, halves away from zero; b > 0.
int divideRounded(long long a, long long b) {
    // Adding half the divisor before the truncating division rounds the magnitude, and the sign
    // goes back on afterwards. For a height of -21, a is 1512 and b is 96: (3024 + 96) / 192 gives
    // 16 points.
    const long long magnitude = (std::llabs(a) * 2 + b) / (2 * b);
    return static_cast<int>(a < 0 ? -magnitude : magnitude);
}
} // namespace

int printStylePoints(int heightAt96) {
    return divideRounded(-static_cast<long long>(heightAt96) * 72, 96);
}

QFont printStyleFont(int heightAt96, bool bold, bool italic) {
    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSize(printStylePoints(heightAt96));
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(false);
    font.setStrikeOut(false);
    font.setStyleHint(QFont::Serif);
    return font;
}

int fontPoints(const QFont& font) {
    if (font.pointSize() > 0)
        return font.pointSize();
    if (font.pointSizeF() > 0)
        return divideRounded(static_cast<long long>(font.pointSizeF() * 1000), 1000);
    // A font set in pixels reports -1 as its point size, so it gets past the tests above. The
    // minus gives printStylePoints the negative height it expects: 16 pixels make 12 points.
    if (font.pixelSize() > 0)
        return printStylePoints(-font.pixelSize());
    // No size of its own (a stored height of 0): the size the system gives the face.
    return QFontInfo(font).pointSize();
}

int deviceHeightOfPoints(int points, int dpi) {
    return divideRounded(static_cast<long long>(points) * dpi, 72);
}

PrintFont printFontOf(const QWidget& widget, QPalette::ColorRole role) {
    return PrintFont{widget.font(), widget.palette().color(role)};
}

void addPrintStyleLabels(QWidget& form, std::span<const PrintStyleDesign> designs) {
    for (const PrintStyleDesign& design : designs) {
        auto* label = new QLabel(QString::number(design.number), &form);
        // printStyleOf searches by this name, so both patterns must change together.
        label->setObjectName(QStringLiteral("printStyle%1").arg(design.number));
        label->setFont(printStyleFont(design.heightAt96, design.bold, design.italic));
        // Hidden explicitly, because otherwise showing the window would show the label too.
        label->setVisible(false);
    }
}

PrintFont printStyleOf(const QWidget& form, int number) {
    const auto* label = form.findChild<const QLabel*>(QStringLiteral("printStyle%1").arg(number),
                                                      Qt::FindDirectChildrenOnly);
    if (!label)
        throw ProgramError(QStringLiteral("Print style %1 is missing").arg(number));
    return printFontOf(*label);
}
