#pragma once
// The report's chart: a bar per month or per day of the phones issued, and a line of the
// sums charged, each against its own axis, with Russian captions. Painted with QPainter
// (Qt Charts is not among the modules the program may use); the bars are computed once per
// report run, so a repaint costs the same for ten receipts as for a hundred thousand.
#include "reports/period_chart.h"

#include <QWidget>

class ReportChart : public QWidget {
    Q_OBJECT
public:
    explicit ReportChart(QWidget* parent = nullptr);

    void setBars(ChartBars bars, const QString& currency);
    void clear();
    const ChartBars& bars() const { return m_bars; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ChartBars m_bars;
    QString m_currency;
};
