#include "reports/period_chart.h"

#include "platform/integer_text.h"
#include "register/receipt_columns.h"
#include "register/receipt_table.h"

#include <QDate>

namespace {
QStringList monthLabels() {
    return {QStringLiteral("янв"), QStringLiteral("фев"), QStringLiteral("мар"),
            QStringLiteral("апр"), QStringLiteral("май"), QStringLiteral("июн"),
            QStringLiteral("июл"), QStringLiteral("авг"), QStringLiteral("сен"),
            QStringLiteral("окт"), QStringLiteral("ноя"), QStringLiteral("дек")};
}

// The bar a two-digit text "01" … "nn" names, or -1.
int barOf(QStringView twoDigits, int bars) {
    if (twoDigits.size() != 2 || !twoDigits[0].isDigit() || !twoDigits[1].isDigit())
        return -1;
    const int number = twoDigits.toInt();
    return number >= 1 && number <= bars ? number - 1 : -1;
}

// The days a month of a year has; 31 when the texts name no real month.
int daysIn(const QString& month, const QString& year) {
    bool monthOk = false, yearOk = false;
    const QDate first(year.toInt(&yearOk), month.toInt(&monthOk), 1);
    return monthOk && yearOk && first.isValid() ? first.daysInMonth() : 31;
}
} // namespace

ChartBars periodChart(const ReceiptTable& table, qint32 recordCount, const ReportFilter& filter) {
    ChartBars chart;
    // Day mode's text is dd.mm.yyyy: the chart shows its month, the day picked out.
    ReportFilter range = filter;
    if (filter.mode == ReportMode::Day)
        range = {ReportMode::Month, filter.text.mid(3)};
    const bool byMonth = range.mode == ReportMode::Year;
    if (byMonth) {
        chart.title = QStringLiteral("Выдано за %1 год").arg(range.text);
        chart.labels = monthLabels();
    } else {
        chart.title = QStringLiteral("Выдано за %1").arg(range.text);
        const int days = daysIn(range.text.left(2), range.text.mid(3));
        for (int day = 1; day <= days; ++day)
            chart.labels << QString::number(day);
        if (filter.mode == ReportMode::Day)
            chart.highlighted = barOf(QStringView(filter.text).left(2), days);
    }
    const int bars = int(chart.labels.size());
    chart.counts.fill(0, bars);
    chart.charged.fill(0, bars);
    for (qint32 row = 1; row <= recordCount; ++row) {
        const QString issued = table.cell(ColIssued, row);
        if (!issuedIn(issued, range))
            continue;
        // dd.mm.yyyy: the month at the 4th character, the day at the 1st.
        const int bar = barOf(QStringView(issued).mid(byMonth ? 3 : 0, 2), bars);
        if (bar < 0)
            continue;
        ++chart.counts[bar];
        const QString charged = table.cell(ColCharged, row);
        if (!charged.isEmpty())
            chart.charged[bar] += parseInteger(charged);
    }
    return chart;
}
