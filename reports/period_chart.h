#pragma once
// What the report's chart shows, with no window: the phones issued and the sums charged in
// each month of a year, or on each day of a month, counted as the report's figures count them.
#include "reports/period_report.h"

#include <QList>
#include <QString>
#include <QStringList>

struct ChartBars {
    QString title;         // "Выдано за 2012 год", "Выдано за 03.2012"
    QStringList labels;    // under each bar: "янв" … "дек", or "1" … "31"
    QList<qint32> counts;  // phones issued in each month or on each day
    QList<double> charged; // sums taken from the clients, the same way
    int highlighted = -1;  // the bar of the day chosen in the day box, else -1
    bool isEmpty() const { return labels.isEmpty(); }
};

// The chart for the period the report boxes choose: a year gives its twelve months, a month
// (or a day, shown within its month) one bar per day. A receipt counts in the bar whose month
// or day text its issue date holds, so the bars add up to the figures of the same period.
// Throws ProgramError, as the report does, at a charged cell in the chart's period that is
// not a whole number.
ChartBars periodChart(const ReceiptTable& table, qint32 recordCount, const ReportFilter& filter);
