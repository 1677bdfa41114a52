#include "reports/report_window.h"
#include "platform/form_design.h"

#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/program_error.h"
#include "register/main_window.h"
#include "reports/csv_export.h"
#include "reports/csv_file.h"
#include "reports/period_chart.h"
#include "reports/period_report.h"
#include "reports/report_chart.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {
// The filter row's controls stand one gap apart, with a second gap before "День" and before
// the buttons; the total's value starts two gaps after its caption.
constexpr int Gap = 6;

const QString NoChoice = QStringLiteral("--");

// A form's font has no style hint, and the hint chooses the face that stands in for a missing
// "MS Sans Serif" or "Times New Roman", so it is given here.
void hintFont(QWidget& widget, QFont::StyleHint hint) {
    QFont font = widget.font();
    font.setStyleHint(hint);
    widget.setFont(font);
}

// The captions beside the boxes have always been measured before they joined the window, in
// the program's default font rather than the window's 11-pixel one; the row keeps those widths.
int widthInDefaultFont(const QLabel& caption) {
    const QLabel alone(caption.text());
    return alone.sizeHint().width();
}

QStringList twoDigitItems(int from, int to) {
    QStringList items;
    for (int n = from; n <= to; ++n)
        items << QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    return items;
}
} // namespace

// The window is 672 x 266 outside, less the frame every form allows for (form_design.h).
ReportWindow::ReportWindow(MainWindow& main, QWidget* parent) : QDialog(parent), m_main(main) {
    setupUi(this);
    applyFormDesign(*this);
    hintFont(*this, QFont::SansSerif);
    hintFont(*periodLabel, QFont::SansSerif);
    hintFont(*totalCaptionLabel, QFont::Serif);
    hintFont(*totalValueLabel, QFont::SansSerif);
    fitCaptionsToText();
    fillBoxes();
    // An exception never crosses the modal event loop: a bad money cell is shown here.
    connect(showButton, &QPushButton::clicked, this, [this] { guarded([this] { showReport(); }); });
    connect(cancelButton, &QPushButton::clicked, this, [this] { cancel(); });
    connect(exportCsvButton, &QPushButton::clicked, this,
            [this] { guarded([this] { exportPeriod(); }); });
}

// The captions are as wide as their text, which differs from machine to machine, so the filter
// row is laid from the left after them and the total's value starts after its caption, keeping
// its right edge. Tops, heights and the other widths are the form's.
void ReportWindow::fitCaptionsToText() {
    periodLabel->resize(periodLabel->sizeHint().width(), periodLabel->height());
    for (QLabel* caption : {dayLabel, monthLabel, yearLabel})
        caption->resize(widthInDefaultFont(*caption), caption->height());
    int x = periodLabel->geometry().right() + 1;
    const auto follow = [&x](QWidget* control, int gaps) {
        control->move(x + gaps * Gap, control->y());
        x = control->geometry().right() + 1;
    };
    follow(dayLabel, 2);
    follow(dayBox, 1);
    follow(monthLabel, 1);
    follow(monthBox, 1);
    follow(yearLabel, 1);
    follow(yearBox, 1);
    follow(showButton, 2);
    follow(cancelButton, 1);

    totalCaptionLabel->resize(totalCaptionLabel->sizeHint().width(), totalCaptionLabel->height());
    const QRect value = totalValueLabel->geometry();
    const int totalLeft = totalCaptionLabel->geometry().right() + 1 + 2 * Gap;
    totalValueLabel->setGeometry(QRect(QPoint(totalLeft, value.top()), value.bottomRight()));
}

// A typed text is the report's filter as it stands: the form's boxes never take it into their
// lists, which hold only these.
void ReportWindow::fillBoxes() {
    dayBox->addItems(QStringList{NoChoice} + twoDigitItems(1, 31));
    dayBox->setCurrentIndex(0);
    monthBox->addItems(twoDigitItems(1, 12) + QStringList{NoChoice});
    listYearsUpTo(programClock().now().date().year());
    yearBox->setCurrentIndex(-1);
}

void ReportWindow::listYearsUpTo(int year) {
    const QStringList years = reportYears(year);
    for (int i = yearBox->count(); i < years.size(); ++i)
        yearBox->addItem(years[i]);
}

void ReportWindow::openFromMainWindow() {
    const int month = m_main.CurrentMonth;
    monthBox->setCurrentIndex(month >= 1 && month <= 12 ? month - 1 : 12);
    // The list grows with the calendar, so the current year is always there to select.
    listYearsUpTo(m_main.CurrentYear);
    const int yearItem = m_main.CurrentYear - FirstReportYear;
    yearBox->setCurrentIndex(yearItem >= 0 && yearItem < yearBox->count() ? yearItem : -1);
    dialogs().showModal(*this);
}

ReportFilter ReportWindow::chosenFilter() const {
    return reportFilter(dayBox->currentText(), monthBox->currentText(), yearBox->currentText());
}

void ReportWindow::showReport() {
    setLabelsVisible(true);
    const ReportFilter filter = chosenFilter();
    // Computed in full before any label changes, so a bad money cell leaves them as they were.
    const PeriodTotals totals = periodTotals(m_main.table(), m_main.RecordCount, filter);
    const ReportTexts texts = reportTexts(totals, m_main.Currency);
    countValueLabel->setText(texts.count);
    costValueLabel->setText(texts.cost);
    chargedValueLabel->setText(texts.charged);
    averageValueLabel->setText(texts.average);
    totalValueLabel->setText(texts.total);
    // The chart comes after the figures, which stay as they always were. A day is shown
    // within its month, whose other days the figures never read: a bad charged cell there
    // leaves the chart empty and is told.
    chart->clear();
    chart->setBars(periodChart(m_main.table(), m_main.RecordCount, filter), m_main.Currency);
}

void ReportWindow::exportPeriod() {
    const ReportFilter filter = chosenFilter();
    exportCsv(this, receiptRows(m_main.table(), m_main.RecordCount, filter),
              QStringLiteral("Отчет ") + filter.text);
}

void ReportWindow::exportRegister() {
    exportCsv(&m_main, receiptRows(m_main.table(), m_main.RecordCount),
              QStringLiteral("Квитанции"));
}

void ReportWindow::cancel() {
    setLabelsVisible(false);
    close();
}

void ReportWindow::hideResults() {
    setLabelsVisible(false);
}

void ReportWindow::done(int result) {
    hideResults();
    QDialog::done(result);
}

void ReportWindow::setLabelsVisible(bool visible) {
    for (QLabel* label :
         {dayLabel, monthLabel, yearLabel, countCaptionLabel, costCaptionLabel, averageCaptionLabel,
          totalCaptionLabel, chargedCaptionLabel, countValueLabel, costValueLabel,
          chargedValueLabel, averageValueLabel, totalValueLabel})
        label->setVisible(visible);
    chart->setVisible(visible);
}
