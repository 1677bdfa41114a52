#include "reports/report_window.h"
#include "platform/widget_design.h"
#include "platform/window_frame.h"

#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/program_error.h"
#include "register/main_window.h"
#include "reports/period_report.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {
// The window is drawn at fixed places inside its designed outer size.
constexpr QSize Client = insideOf(672, 266);
constexpr int ClientWidth = Client.width();
constexpr int Margin = 8;
constexpr int Gap = 6;
constexpr int FilterTop = 10;
constexpr int BoxHeight = 22;
constexpr int ValueLeft = 250;

const QString NoChoice = QStringLiteral("--");

QFont windowFont(const QString& family, int pixels, bool bold, QFont::StyleHint hint) {
    QFont font = pixelFont(family, pixels, bold);
    font.setStyleHint(hint);
    return font;
}

QStringList twoDigitItems(int from, int to) {
    QStringList items;
    for (int n = from; n <= to; ++n)
        items << QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    return items;
}
} // namespace

ReportWindow::ReportWindow(MainWindow& main, QWidget* parent) : QDialog(parent), m_main(main) {
    setObjectName(QStringLiteral("ReportWindow"));
    setWindowTitle(QStringLiteral("Отчеты"));
    setFont(windowFont(QStringLiteral("MS Sans Serif"), 11, false, QFont::SansSerif));
    setFixedSize(Client);
    createFilterRow();
    createResultRows();
}

void ReportWindow::createFilterRow() {
    int x = Margin;
    auto place = [&x, this](QWidget* widget, int width) {
        widget->setParent(this);
        widget->setGeometry(x, FilterTop, width, BoxHeight);
        x += width + Gap;
    };
    auto caption = [&place](const char* name, const QString& text) {
        auto* label = new QLabel(text);
        label->setObjectName(QString::fromLatin1(name));
        place(label, label->sizeHint().width());
        return label;
    };
    auto box = [&place](const char* name, const QStringList& items, int width) {
        auto* combo = new QComboBox;
        combo->setObjectName(QString::fromLatin1(name));
        combo->setEditable(true);
        // A typed text is the report's filter as it stands; it never joins the list.
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->addItems(items);
        place(combo, width);
        return combo;
    };

    periodLabel = new QLabel(QStringLiteral("Показать отчет за"));
    periodLabel->setObjectName(QStringLiteral("periodLabel"));
    periodLabel->setFont(windowFont(QStringLiteral("MS Sans Serif"), 13, true, QFont::SansSerif));
    place(periodLabel, periodLabel->sizeHint().width());
    x += Gap;

    dayLabel = caption("dayLabel", QStringLiteral("День"));
    dayBox = box("dayBox", QStringList{NoChoice} + twoDigitItems(1, 31), 52);
    dayBox->setCurrentIndex(0);
    monthLabel = caption("monthLabel", QStringLiteral("Месяц"));
    monthBox = box("monthBox", twoDigitItems(1, 12) + QStringList{NoChoice}, 52);
    yearLabel = caption("yearLabel", QStringLiteral("год"));
    yearBox = box("yearBox", {}, 68);
    listYearsUpTo(programClock().now().date().year());
    yearBox->setCurrentIndex(-1);
    dayLabel->setBuddy(dayBox);
    monthLabel->setBuddy(monthBox);
    yearLabel->setBuddy(yearBox);
    x += Gap;

    showButton = new QPushButton(QStringLiteral("Показать"));
    showButton->setObjectName(QStringLiteral("showButton"));
    place(showButton, 90);
    cancelButton = new QPushButton(QStringLiteral("Отмена"));
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    cancelButton->setAutoDefault(false);
    place(cancelButton, 90);
    showButton->setDefault(true);
    // An exception never crosses the modal event loop: a bad money cell is shown here.
    connect(showButton, &QPushButton::clicked, this, [this] { guarded([this] { showReport(); }); });
    connect(cancelButton, &QPushButton::clicked, this, [this] { cancel(); });
}

QLabel* ReportWindow::hiddenLabel(const char* name, const QString& text, const QRect& place) {
    auto* label = new QLabel(text, this);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(place);
    label->hide();
    return label;
}

void ReportWindow::createResultRows() {
    const int rowHeight = 24;
    const int captionWidth = ValueLeft - Margin - Gap;
    const int valueWidth = ClientWidth - ValueLeft - Margin;
    int top = 52;
    auto row = [&](QLabel*& caption, const char* captionName, const QString& captionText,
                   QLabel*& value, const char* valueName) {
        caption =
            hiddenLabel(captionName, captionText, QRect(Margin, top, captionWidth, rowHeight));
        value = hiddenLabel(valueName, QString(), QRect(ValueLeft, top, valueWidth, rowHeight));
        top += rowHeight;
    };
    row(countCaptionLabel, "countCaptionLabel", QStringLiteral("Телефонов отремонтировано:"),
        countValueLabel, "countValueLabel");
    row(costCaptionLabel, "costCaptionLabel", QStringLiteral("Себестоимость всех ремонтов"),
        costValueLabel, "costValueLabel");
    row(chargedCaptionLabel, "chargedCaptionLabel", QStringLiteral("С клиентов взято:"),
        chargedValueLabel, "chargedValueLabel");
    row(averageCaptionLabel, "averageCaptionLabel",
        QStringLiteral("Средний зароботок с одного телефона"), averageValueLabel,
        "averageValueLabel");

    top += 12;
    const int bigHeight = 44;
    totalCaptionLabel = hiddenLabel("totalCaptionLabel", QStringLiteral("ИТОГО заработано:"),
                                    QRect(Margin, top, 0, 0));
    totalCaptionLabel->setFont(
        windowFont(QStringLiteral("Times New Roman"), 32, true, QFont::Serif));
    totalCaptionLabel->resize(totalCaptionLabel->sizeHint().width(), bigHeight);
    const int totalLeft = totalCaptionLabel->geometry().right() + 1 + 2 * Gap;
    totalValueLabel =
        hiddenLabel("totalValueLabel", QString(),
                    QRect(totalLeft, top, ClientWidth - totalLeft - Margin, bigHeight));
    totalValueLabel->setFont(
        windowFont(QStringLiteral("MS Sans Serif"), 32, true, QFont::SansSerif));
    QPalette red = totalValueLabel->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    totalValueLabel->setPalette(red);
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

void ReportWindow::showReport() {
    setLabelsVisible(true);
    const ReportFilter filter =
        reportFilter(dayBox->currentText(), monthBox->currentText(), yearBox->currentText());
    // Computed in full before any label changes, so a bad money cell leaves them as they were.
    const PeriodTotals totals = periodTotals(m_main.table(), m_main.RecordCount, filter);
    const ReportTexts texts = reportTexts(totals, m_main.Currency);
    countValueLabel->setText(texts.count);
    costValueLabel->setText(texts.cost);
    chargedValueLabel->setText(texts.charged);
    averageValueLabel->setText(texts.average);
    totalValueLabel->setText(texts.total);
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
}
