/*
 * Draws the period chart: bars for phones issued against the left axis, a line for sums charged
 * against the right one. setBars stores the data and requests a repaint; paintEvent computes the
 * layout anew from the current size and font each time. The axes have separate steps but share
 * their grid lines. The code relies on counts and charged being as long as labels.
 */
#include "reports/report_chart.h"

#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace {
const QColor CountColour(0x3a, 0x6e, 0xa5);
const QColor ChargedColour(0xc0, 0x39, 0x2b);
const QColor GridColour(0xd0, 0xd0, 0xd0);

// A step of 1, 2 or 5 times a power of ten that divides 0..top into at most `ticks` parts.
double niceStep(double top, int ticks) {
    // The logarithm below needs a number above 0, so an empty scale gets a step of 1.
    if (top <= 0)
        return 1;
    const double raw = top / ticks;
    // For a top of 12500 and 5 ticks, raw is 2500 and power 1000; 1000 and 2000 are too small, so
    // the step is 5000.
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double factor : {1.0, 2.0, 5.0, 10.0})
        if (factor * power >= raw)
            return factor * power;
    return 10 * power;
}

// Whole numbers with the Russian group separator: "12 500".
QString axisNumber(double value) {
    return QLocale(QLocale::Russian).toString(qint64(std::llround(value)));
}

struct Axis {
    double step = 1;
    double top = 1;
    int ticks = 1;
};

// With a maximum of 7 and whole steps, the step is 2, the ticks 4 and the top 8, so the highest
// bar stays within the plot.
Axis axisFor(double maximum, bool wholeSteps) {
    Axis axis;
    axis.step = niceStep(maximum, 5);
    // Phones are counted in whole numbers: a maximum of 1 would give a step of 0.2, which is
    // raised to 1.
    if (wholeSteps)
        axis.step = std::max(1.0, std::round(axis.step));
    // At least one tick keeps top above 0 even when all values are 0, and yAt divides by it.
    axis.ticks = std::max(1, int(std::ceil(maximum / axis.step)));
    axis.top = axis.ticks * axis.step;
    return axis;
}
} // namespace

ReportChart::ReportChart(QWidget* parent) : QWidget(parent) {
    setAccessibleName(QStringLiteral("График"));
    // Tells Qt not to erase the background first, so paintEvent must fill the whole rectangle
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ReportChart::setBars(ChartBars bars, const QString& currency) {
    m_bars = std::move(bars);
    m_currency = currency;
    setAccessibleDescription(m_bars.title);
    update();
}

void ReportChart::clear() {
    // Empty bars leave just the background and frame; the currency is kept.
    setBars({}, m_currency);
}

void ReportChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Base));
    p.setPen(palette().color(QPalette::Mid));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    // Must come before the maxima below: max_element on an empty list returns its end, which
    // cannot be dereferenced.
    if (m_bars.isEmpty())
        return;
    p.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics metrics = fontMetrics();
    const int line = metrics.height();

    const qint32 maxCount = *std::max_element(m_bars.counts.cbegin(), m_bars.counts.cend());
    const double maxCharged = *std::max_element(m_bars.charged.cbegin(), m_bars.charged.cend());
    const Axis counts = axisFor(maxCount, true);
    const Axis charged = axisFor(std::max(0.0, maxCharged), false);

    // The plot between the two axes' numbers, under the title and the legend, above the labels.
    const int leftRoom = metrics.horizontalAdvance(axisNumber(counts.top)) + 12;
    const int rightRoom = metrics.horizontalAdvance(axisNumber(charged.top)) + 12;
    const QRect plot(leftRoom, 2 * line + 10, width() - leftRoom - rightRoom,
                     height() - 4 * line - 16);
    // Too little space for a readable plot, so only the frame is shown.
    if (plot.width() < 20 || plot.height() < 20)
        return;

    QFont bold = font();
    bold.setBold(true);
    p.setFont(bold);
    p.setPen(palette().color(QPalette::Text));
    p.drawText(QRect(0, 4, width(), line), Qt::AlignHCenter, m_bars.title);
    p.setFont(font());

    // Legend: the bars' colour for the count, the line's for the sum.
    const QString countCaption = QStringLiteral("Телефонов выдано, шт.");
    const QString chargedCaption = QStringLiteral("С клиентов взято, %1").arg(m_currency);
    const int legendY = line + 6;
    // x runs along the legend from left to right, each item moving it past its own width.
    int x = plot.left();
    p.fillRect(QRect(x, legendY + line / 4, line / 2 + 4, line / 2), CountColour);
    x += line / 2 + 10;
    p.drawText(QPoint(x, legendY + metrics.ascent()), countCaption);
    x += metrics.horizontalAdvance(countCaption) + 24;
    p.setPen(QPen(ChargedColour, 2));
    p.drawLine(x, legendY + line / 2, x + line, legendY + line / 2);
    p.setPen(palette().color(QPalette::Text));
    x += line + 6;
    p.drawText(QPoint(x, legendY + metrics.ascent()), chargedCaption);

    // Grid lines at the count axis's steps; the sum axis has as many, so they share them.
    const int ticks = std::max(counts.ticks, charged.ticks);
    // Pixel rows grow downwards, so a value is subtracted from the bottom: 0 lies on the base line
    // and top at the upper edge.
    const auto yAt = [&plot](double value, double top) {
        return plot.bottom() - value / top * plot.height();
    };
    // Both tops are stretched to the shared number of ticks. With a count step of 2 and 4 ticks,
    // and a sum step of 5000 and 3 ticks, the plot ends at 8 phones and 20000. Using each axis's
    // own top here would put the line out of step with the numbers beside it.
    const double countTop = counts.step * ticks, chargedTop = charged.step * ticks;
    for (int t = 0; t <= ticks; ++t) {
        const int y = int(std::lround(yAt(t, ticks)));
        p.setPen(GridColour);
        p.drawLine(plot.left(), y, plot.right(), y);
        p.setPen(CountColour);
        p.drawText(QRect(0, y - line / 2, leftRoom - 6, line), Qt::AlignRight | Qt::AlignVCenter,
                   axisNumber(t * counts.step));
        p.setPen(ChargedColour);
        p.drawText(QRect(plot.right() + 6, y - line / 2, rightRoom - 6, line),
                   Qt::AlignLeft | Qt::AlignVCenter, axisNumber(t * charged.step));
    }

    // Bars, and the labels under them: every label when they fit, else every second.
    const int bars = int(m_bars.labels.size());
    const double slot = double(plot.width()) / bars;
    // Day numbers have at most two digits, so "88" stands for their width.
    const int widestLabel = metrics.horizontalAdvance(QStringLiteral("88"));
    const int labelEvery = slot >= widestLabel + 4 ? 1 : 2;
    QPainterPath chargedLine;
    for (int i = 0; i < bars; ++i) {
        const double left = plot.left() + i * slot;
        const double top = yAt(m_bars.counts[i], countTop);
        // The bar takes the middle 70% of its slot, leaving a gap of 15% on each side.
        const QRectF bar(left + slot * 0.15, top, slot * 0.7, plot.bottom() - top);
        p.fillRect(bar, i == m_bars.highlighted ? CountColour.darker(150) : CountColour);
        // The highlighted day keeps its label even when every second one is dropped.
        if (i % labelEvery == 0 || i == m_bars.highlighted) {
            p.setPen(palette().color(QPalette::Text));
            p.drawText(QRectF(left - 10, plot.bottom() + 4, slot + 20, line), Qt::AlignHCenter,
                       m_bars.labels[i]);
        }
        // A negative sum is drawn at 0, as the axis has no room below the base line.
        const QPointF point(left + slot / 2, yAt(std::max(0.0, m_bars.charged[i]), chargedTop));
        if (i == 0)
            chargedLine.moveTo(point);
        else
            chargedLine.lineTo(point);
    }
    // Drawn after the loop so that the line lies over all the bars.
    p.setPen(QPen(ChargedColour, 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(chargedLine);
    p.setBrush(ChargedColour);
    // The path holds one element per bar, a move and then lines, so element i is the point of bar
    // i.
    for (int i = 0; i < bars; ++i)
        p.drawEllipse(chargedLine.elementAt(i), 3, 3);

    p.setPen(palette().color(QPalette::Text));
    p.drawLine(plot.bottomLeft(), plot.bottomRight());
    // Twelve labels can only be a year, since a month has at least 28 days.
    const QString axisCaption =
        m_bars.labels.size() == 12 ? QStringLiteral("Месяц") : QStringLiteral("День месяца");
    p.drawText(QRect(0, plot.bottom() + line + 6, width(), line), Qt::AlignHCenter, axisCaption);
}
