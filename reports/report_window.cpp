#include "reports/report_window.h"
#include "platform/widget_design.h"
#include "platform/window_frame.h"

#include "platform/clock.h"
#include "platform/program_error.h"
#include "platform/ui.h"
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

TForm4::TForm4(TForm1& main, QWidget* parent) : QDialog(parent), m_main(main) {
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("Отчеты"));
    setFont(windowFont(QStringLiteral("MS Sans Serif"), 11, false, QFont::SansSerif));
    setFixedSize(Client);
    createFilterRow();
    createResultRows();
}

void TForm4::createFilterRow() {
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

    Label14 = new QLabel(QStringLiteral("Показать отчет за"));
    Label14->setObjectName(QStringLiteral("Label14"));
    Label14->setFont(windowFont(QStringLiteral("MS Sans Serif"), 13, true, QFont::SansSerif));
    place(Label14, Label14->sizeHint().width());
    x += Gap;

    Label1 = caption("Label1", QStringLiteral("День"));
    ComboBox1 = box("ComboBox1", QStringList{NoChoice} + twoDigitItems(1, 31), 52);
    ComboBox1->setCurrentIndex(0);
    Label2 = caption("Label2", QStringLiteral("Месяц"));
    ComboBox2 = box("ComboBox2", twoDigitItems(1, 12) + QStringList{NoChoice}, 52);
    Label3 = caption("Label3", QStringLiteral("год"));
    ComboBox3 = box("ComboBox3", {}, 68);
    listYearsUpTo(programClock().now().date().year());
    ComboBox3->setCurrentIndex(-1);
    Label1->setBuddy(ComboBox1);
    Label2->setBuddy(ComboBox2);
    Label3->setBuddy(ComboBox3);
    x += Gap;

    Button1 = new QPushButton(QStringLiteral("Показать"));
    Button1->setObjectName(QStringLiteral("Button1"));
    place(Button1, 90);
    Button2 = new QPushButton(QStringLiteral("Отмена"));
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setAutoDefault(false);
    place(Button2, 90);
    Button1->setDefault(true);
    // An exception never crosses the modal event loop: a bad money cell is shown here.
    connect(Button1, &QPushButton::clicked, this, [this] { guarded([this] { Button1Click(); }); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
}

QLabel* TForm4::hiddenLabel(const char* name, const QString& text, const QRect& place) {
    auto* label = new QLabel(text, this);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(place);
    label->hide();
    return label;
}

void TForm4::createResultRows() {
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
    row(Label4, "Label4", QStringLiteral("Телефонов отремонтировано:"), Label9, "Label9");
    row(Label5, "Label5", QStringLiteral("Себестоимость всех ремонтов"), Label10, "Label10");
    row(Label8, "Label8", QStringLiteral("С клиентов взято:"), Label11, "Label11");
    row(Label6, "Label6", QStringLiteral("Средний зароботок с одного телефона"), Label12,
        "Label12");

    top += 12;
    const int bigHeight = 44;
    Label7 = hiddenLabel("Label7", QStringLiteral("ИТОГО заработано:"), QRect(Margin, top, 0, 0));
    Label7->setFont(windowFont(QStringLiteral("Times New Roman"), 32, true, QFont::Serif));
    Label7->resize(Label7->sizeHint().width(), bigHeight);
    const int totalLeft = Label7->geometry().right() + 1 + 2 * Gap;
    Label13 = hiddenLabel("Label13", QString(),
                          QRect(totalLeft, top, ClientWidth - totalLeft - Margin, bigHeight));
    Label13->setFont(windowFont(QStringLiteral("MS Sans Serif"), 32, true, QFont::SansSerif));
    QPalette red = Label13->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    Label13->setPalette(red);
}

void TForm4::listYearsUpTo(int year) {
    const QStringList years = reportYears(year);
    for (int i = ComboBox3->count(); i < years.size(); ++i)
        ComboBox3->addItem(years[i]);
}

void TForm4::openFromMainWindow() {
    const int month = m_main.CurrentMonth;
    ComboBox2->setCurrentIndex(month >= 1 && month <= 12 ? month - 1 : 12);
    // The list grows with the calendar, so the current year is always there to select.
    listYearsUpTo(m_main.CurrentYear);
    const int yearItem = m_main.CurrentYear - FirstReportYear;
    ComboBox3->setCurrentIndex(yearItem >= 0 && yearItem < ComboBox3->count() ? yearItem : -1);
    ui().showModal(*this);
}

void TForm4::Button1Click() {
    setNumberedLabelsVisible(true);
    const ReportFilter filter =
        reportFilter(ComboBox1->currentText(), ComboBox2->currentText(), ComboBox3->currentText());
    // Computed in full before any label changes, so a bad money cell leaves them as they were.
    const PeriodTotals totals = periodTotals(m_main.table(), m_main.RecordCount, filter);
    const ReportTexts texts = reportTexts(totals, m_main.Currency);
    Label9->setText(texts.count);
    Label10->setText(texts.cost);
    Label11->setText(texts.charged);
    Label12->setText(texts.average);
    Label13->setText(texts.total);
}

void TForm4::Button2Click() {
    setNumberedLabelsVisible(false);
    close();
}

void TForm4::FormClose() {
    setNumberedLabelsVisible(false);
}

void TForm4::done(int result) {
    FormClose();
    QDialog::done(result);
}

void TForm4::setNumberedLabelsVisible(bool visible) {
    for (QLabel* label : {Label1, Label2, Label3, Label4, Label5, Label6, Label7, Label8, Label9,
                          Label10, Label11, Label12, Label13})
        label->setVisible(visible);
}
