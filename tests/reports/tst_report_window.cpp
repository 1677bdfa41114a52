/*
 * Drives the report window as a user would and checks its layout, the period it opens with, the
 * figures it shows and the state it leaves on closing. Fixture gives a test a main window with its
 * report form, a clock that can be set and recorded dialogs; receipts go straight into the main
 * window's cells. The modal run is scripted: ui.onModal has to be set before openFromMainWindow(),
 * where it picks the period, clicks buttons and copies out what is shown, and the checks follow
 * once that call has returned. The last test opens the form by F1 in a whole Program instead.
 */
#include "app/program.h"
#include "register/main_window.h"
#include "reports/report_window.h"
#include "tests/support/fake_clock.h"
#include "tests/support/recording_dialogs.h"
#include "tests/support/work_dir.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {
// Takes the date in the order it is written in the register, while QDate wants the year first.
QDateTime at(int day, int month, int year) {
    return QDateTime(QDate(year, month, day), QTime(12, 0));
}

// A main window and its report window in a fresh working directory, the clock standing
// where the test puts it.
struct Fixture {
    // The order of these members matters: they are built from top to bottom and destroyed from
    // bottom to top. The directory, the dialogs and the clock are thus in place before the main
    // window starts up, and are still there when it goes.
    WorkDir dir;
    RecordingDialogs ui;
    FakeClock clock;
    MainWindow main;
    // The form is a child of main and a member as well. Standing after main, it is destroyed first
    // and leaves its parent's list of children; in the other order main would try to delete an
    // object that was never allocated on its own.
    ReportWindow form{main, &main};

    explicit Fixture(const QDateTime& now = at(15, 3, 2012)) : clock(now) {
        main.tickClock();
        // Set when the form already exists, so the "грн." in the expected texts shows that the
        // form does not fix the currency when it is built.
        main.Currency = QStringLiteral("грн.");
        ui.calls.clear(); // start-up's word about the missing register file
    }

    // Raises RecordCount first and uses the new value as the row, so receipts fill rows 1, 2, 3
    // and the report's limit always covers the last one added.
    void addReceipt(const QString& issued, const QString& cost, const QString& charged) {
        const int row = ++main.RecordCount;
        main.setCell(ColReceiptNo, row, QString::number(row));
        main.setCell(ColIssued, row, issued);
        main.setCell(ColCost, row, cost);
        main.setCell(ColCharged, row, charged);
        main.refreshGrid();
    }

    // The thirteen labels that closing the form hides. hiddenNames() and visibleNames() keep this
    // order and tests compare their results as lists, so moving a label here breaks those checks.
    QList<QLabel*> numberedLabels() const {
        return {form.dayLabel,          form.monthLabel,          form.yearLabel,
                form.countCaptionLabel, form.costCaptionLabel,    form.averageCaptionLabel,
                form.totalCaptionLabel, form.chargedCaptionLabel, form.countValueLabel,
                form.costValueLabel,    form.chargedValueLabel,   form.averageValueLabel,
                form.totalValueLabel};
    }
    // The order is count, cost, charged, average, total; the expected lists in the tests follow
    // it.
    QStringList values() const {
        return {form.countValueLabel->text(), form.costValueLabel->text(),
                form.chargedValueLabel->text(), form.averageValueLabel->text(),
                form.totalValueLabel->text()};
    }
};

// isHidden() tells the label's own state, so the answer is the same whether the form is open or
// closed.
QStringList hiddenNames(const QList<QLabel*>& labels) {
    QStringList names;
    for (QLabel* label : labels)
        if (label->isHidden())
            names << label->objectName();
    return names;
}

// Asks for !isHidden() and not isVisible(), which would be false for each label while the form is
// closed.
QStringList visibleNames(const QList<QLabel*>& labels) {
    QStringList names;
    for (QLabel* label : labels)
        if (!label->isHidden())
            names << label->objectName();
    return names;
}

QStringList itemsOf(const QComboBox* box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

// A failed QVERIFY2 leaves only this function, not the test that called it. The test is still
// marked as failed, but it goes on, so the call stands at its end.
void verifyNoWindowLeftOpen() {
    for (QWidget* w : QApplication::topLevelWidgets())
        QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
}
} // namespace

class ReportWindowTest : public QObject {
    Q_OBJECT
private slots:
    void designedControls();
    void filterRowFollowsTheCaptions_data();
    void filterRowFollowsTheCaptions();
    void resultRowsStandAtTheirPlaces_data();
    void resultRowsStandAtTheirPlaces();
    void totalFollowsItsCaption();
    void openingSelectsMonthAndYear_data();
    void openingSelectsMonthAndYear();
    void yearListGrowsOverNewYear();
    void runThroughTheWindow();
    void typedMonthMatchesNothing();
    void badMoneyCellLeavesTheLabels();
    void everyCloseHidesTheThirteenLabels_data();
    void everyCloseHidesTheThirteenLabels();
    void dayKeepsItsChoiceBetweenOpenings();
    void f1OpensTheReport();
};

void ReportWindowTest::designedControls() {
    Fixture f(at(22, 12, 2026));
    ReportWindow& form = f.form;
    QCOMPARE(form.windowTitle(), QStringLiteral("Отчеты"));
    QCOMPARE(form.font().pixelSize(), 11);
    // 672 x 266 outside as designed, less the frame every window of the program allows for,
    // and 320 pixels taller for the chart and the export button below the figures.
    QCOMPARE(form.size(), QSize(664, 232 + 320));
    // The chart ends at 212 + 300 = 512 in a window 552 high, which leaves 40 pixels below it.
    QCOMPARE(form.chart->geometry(), QRect(8, 212, 648, 300));
    QCOMPARE(form.exportCsvButton->text(), QStringLiteral("Экспорт в CSV…"));
    // The width must cover the size hint, or the caption would be cut off with a wider font.
    QVERIFY(form.exportCsvButton->width() >= form.exportCsvButton->sizeHint().width());

    // "--" comes first, so the index of an entry equals its day: index 7 is "07". Other tests pick
    // days by index and rely on this.
    QStringList days{"--"};
    for (int d = 1; d <= 31; ++d)
        days << QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0'));
    QCOMPARE(itemsOf(form.dayBox), days);
    QCOMPARE(form.dayBox->currentText(), QStringLiteral("--"));
    // Here "--" comes last: index 0 is "01" and index 12 is the choice of no month, unlike in the
    // list of days.
    QCOMPARE(itemsOf(form.monthBox), (QStringList{"01", "02", "03", "04", "05", "06", "07", "08",
                                                  "09", "10", "11", "12", "--"}));
    // Both ends are counted: 2008 to 2026 makes 19 years.
    QCOMPARE(form.yearBox->count(), 2026 - 2008 + 1);
    QCOMPARE(form.yearBox->itemText(0), QStringLiteral("2008"));
    QCOMPARE(form.yearBox->itemText(form.yearBox->count() - 1), QStringLiteral("2026"));
    // The boxes take typed text too, so the report has to cope with a period that is not in the
    // lists.
    for (QComboBox* box : {form.dayBox, form.monthBox, form.yearBox})
        QVERIFY(box->isEditable());
    QCOMPARE(form.dayLabel->buddy(), form.dayBox);
    QCOMPARE(form.monthLabel->buddy(), form.monthBox);
    QCOMPARE(form.yearLabel->buddy(), form.yearBox);

    QCOMPARE(form.periodLabel->text(), QStringLiteral("Показать отчет за"));
    QVERIFY(form.periodLabel->font().bold());
    QCOMPARE(form.periodLabel->font().pixelSize(), 13);
    QCOMPARE(form.totalCaptionLabel->text(), QStringLiteral("ИТОГО заработано:"));
    QCOMPARE(form.totalCaptionLabel->font().family(), QStringLiteral("Times New Roman"));
    QVERIFY(form.totalCaptionLabel->font().bold());
    QCOMPARE(form.totalCaptionLabel->font().pixelSize(), 32);
    QVERIFY(form.totalValueLabel->font().bold());
    QCOMPARE(form.totalValueLabel->font().pixelSize(), 32);
    QCOMPARE(form.totalValueLabel->palette().color(QPalette::WindowText), QColor(Qt::red));
    QCOMPARE((QStringList{form.countCaptionLabel->text(), form.costCaptionLabel->text(),
                          form.chargedCaptionLabel->text(), form.averageCaptionLabel->text()}),
             (QStringList{"Телефонов отремонтировано:", "Себестоимость всех ремонтов",
                          "С клиентов взято:", "Средний зароботок с одного телефона"}));

    // Before the first opening only ten labels are hidden and the three captions beside the boxes
    // are not. After a closing all thirteen are.
    QCOMPARE(hiddenNames(f.numberedLabels()),
             (QStringList{"countCaptionLabel", "costCaptionLabel", "averageCaptionLabel",
                          "totalCaptionLabel", "chargedCaptionLabel", "countValueLabel",
                          "costValueLabel", "chargedValueLabel", "averageValueLabel",
                          "totalValueLabel"}));
    QCOMPARE(visibleNames(f.numberedLabels()),
             (QStringList{"dayLabel", "monthLabel", "yearLabel"}));
    QCOMPARE(f.values(), QStringList(5, QString()));
    // Every control fits inside the window.
    for (QWidget* child : form.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        QVERIFY2(form.rect().contains(child->geometry()), qPrintable(child->objectName()));
    verifyNoWindowLeftOpen();
}

// The captions are as wide as their text, which differs from machine to machine; the row is
// laid from the left after them: one gap of 6 pixels between controls, two before "День" and
// before the buttons, all 22 pixels high at the same top.
void ReportWindowTest::filterRowFollowsTheCaptions_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("gap");
    QTest::addColumn<int>("width"); // 0: as wide as its text
    QTest::newRow("День") << "dayLabel"
                          << "periodLabel" << 12 << 0;
    QTest::newRow("day box") << "dayBox"
                             << "dayLabel" << 6 << 52;
    QTest::newRow("Месяц") << "monthLabel"
                           << "dayBox" << 6 << 0;
    QTest::newRow("month box") << "monthBox"
                               << "monthLabel" << 6 << 52;
    QTest::newRow("год") << "yearLabel"
                         << "monthBox" << 6 << 0;
    QTest::newRow("year box") << "yearBox"
                              << "yearLabel" << 6 << 68;
    QTest::newRow("Показать") << "showButton"
                              << "yearBox" << 12 << 90;
    QTest::newRow("Отмена") << "cancelButton"
                            << "showButton" << 6 << 90;
}

// Checks each control against the one before it, so a row of the table stays right whatever width
// the font gives the captions.
void ReportWindowTest::filterRowFollowsTheCaptions() {
    QFETCH(QString, name);
    QFETCH(QString, after);
    QFETCH(int, gap);
    QFETCH(int, width);
    Fixture f;
    const ReportWindow& form = f.form;
    // The first label is the only one at a fixed place; the rest of the row is measured from it.
    QCOMPARE(form.periodLabel->geometry(), QRect(8, 10, form.periodLabel->sizeHint().width(), 22));
    const auto* control = form.findChild<QWidget*>(name);
    const auto* before = form.findChild<QWidget*>(after);
    // Both are looked up by object name, and a renamed control would otherwise lead to a null
    // pointer below.
    QVERIFY(control && before);
    // right() is the last pixel inside the rectangle, so 1 is added to get past it. A box at 100
    // that is 52 wide has right() 151, and with a gap of 6 the next control starts at 158.
    QCOMPARE(control->x(), before->geometry().right() + 1 + gap);
    QCOMPARE(control->y(), 10);
    QCOMPARE(control->height(), 22);
    if (width)
        QCOMPARE(control->width(), width);
    else
        QVERIFY(control->width() >= control->sizeHint().width());
}

// The result rows: caption and value side by side, 24 pixels a row.
void ReportWindowTest::resultRowsStandAtTheirPlaces_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");
    // The caption ends at 8 + 236 = 244 and the value starts 6 pixels later, at 250. Each row
    // starts 24 pixels below the last: 52, 76, 100, 124.
    QTest::newRow("count caption") << "countCaptionLabel" << QRect(8, 52, 236, 24);
    QTest::newRow("count value") << "countValueLabel" << QRect(250, 52, 406, 24);
    QTest::newRow("cost caption") << "costCaptionLabel" << QRect(8, 76, 236, 24);
    QTest::newRow("cost value") << "costValueLabel" << QRect(250, 76, 406, 24);
    QTest::newRow("charged caption") << "chargedCaptionLabel" << QRect(8, 100, 236, 24);
    QTest::newRow("charged value") << "chargedValueLabel" << QRect(250, 100, 406, 24);
    QTest::newRow("average caption") << "averageCaptionLabel" << QRect(8, 124, 236, 24);
    QTest::newRow("average value") << "averageValueLabel" << QRect(250, 124, 406, 24);
}

void ReportWindowTest::resultRowsStandAtTheirPlaces() {
    QFETCH(QString, name);
    QFETCH(QRect, place);
    Fixture f;
    const auto* label = f.form.findChild<QLabel*>(name);
    QVERIFY(label);
    QCOMPARE(label->geometry(), place);
}

// The total's caption is as wide as its text; its value starts two gaps after it and ends at
// the right margin, as the rows above.
void ReportWindowTest::totalFollowsItsCaption() {
    Fixture f;
    const QLabel* caption = f.form.totalCaptionLabel;
    const QLabel* value = f.form.totalValueLabel;
    QCOMPARE(caption->geometry(), QRect(8, 160, caption->sizeHint().width(), 44));
    // Built from its corners, a QRect includes both of them: 655 is the last pixel column, where
    // 250 + 406 = 656 ends the rows above, and 160 to 203 makes 44 pixels in height.
    QCOMPARE(value->geometry(),
             QRect(QPoint(caption->geometry().right() + 1 + 12, 160), QPoint(655, 203)));
}

void ReportWindowTest::openingSelectsMonthAndYear_data() {
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<bool>("clockTicked");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("year");
    QTest::newRow("inside the old list") << at(15, 3, 2012) << true << "03"
                                         << "2012";
    QTest::newRow("first year") << at(1, 1, 2008) << true << "01"
                                << "2008";
    QTest::newRow("last year of the old list") << at(31, 12, 2020) << true << "12"
                                               << "2020";
    QTest::newRow("today's year") << at(22, 12, 2026) << true << "12"
                                  << "2026";
    // The list starts at 2008, so 2005 has no entry and the year is left empty, while the month is
    // still chosen.
    QTest::newRow("before the list") << at(10, 5, 2005) << true << "05"
                                     << "";
    // With no date known, the month falls to "--" and the year to empty.
    QTest::newRow("clock not read yet") << at(10, 5, 2026) << false << "--"
                                        << "";
}

void ReportWindowTest::openingSelectsMonthAndYear() {
    QFETCH(QDateTime, now);
    QFETCH(bool, clockTicked);
    QFETCH(QString, month);
    QFETCH(QString, year);
    Fixture f(now);
    // Fixture has already let the main window read the clock, so the state before the first
    // reading is put back by hand.
    if (!clockTicked)
        f.main.CurrentMonth = f.main.CurrentYear = 0;
    // A choice of day made before the opening; the check at the end shows that opening the form
    // leaves it alone.
    f.form.dayBox->setCurrentIndex(9);
    QString shownMonth, shownYear;
    f.ui.onModal = [&](QDialog&) {
        shownMonth = f.form.monthBox->currentText();
        shownYear = f.form.yearBox->currentText();
        return QDialog::Rejected;
    };
    f.form.openFromMainWindow();
    // Exactly one modal run and no message beside it.
    QCOMPARE(f.ui.calls, QStringList{"modal: ReportWindow"});
    QCOMPARE(shownMonth, month);
    QCOMPARE(shownYear, year);
    QCOMPARE(f.form.dayBox->currentText(), QStringLiteral("09"));
    verifyNoWindowLeftOpen();
}

void ReportWindowTest::yearListGrowsOverNewYear() {
    Fixture f(at(31, 12, 2026));
    // The form was built in 2026; the new year begins only now, before it is opened.
    f.clock.set(at(1, 1, 2027));
    // The form goes by the month and year held in the main window, so moving the clock is not
    // enough until it is read.
    f.main.tickClock();
    QString shownYear;
    f.ui.onModal = [&](QDialog& dialog) {
        shownYear = f.form.yearBox->currentText();
        dialog.reject();
        return dialog.result();
    };
    f.form.openFromMainWindow();
    QCOMPARE(shownYear, QStringLiteral("2027"));
    // Entry 17 is 2008 + 17 = 2025, so the slice holds the end of the list and shows that 2027 was
    // added once, after 2026.
    QCOMPARE(itemsOf(f.form.yearBox).mid(17), (QStringList{"2025", "2026", "2027"}));
    verifyNoWindowLeftOpen();
}

void ReportWindowTest::runThroughTheWindow() {
    Fixture f(at(15, 3, 2012));
    f.addReceipt("07.03.2012", "1000", "2500");
    f.addReceipt("07.03.2012", "", "");
    f.addReceipt("09.03.2012", "500", "300");
    f.addReceipt("", "700", "");
    // The only receipt outside March: it separates the year's figures from the month's.
    f.addReceipt("01.04.2012", "100", "1100");
    QStringList dayTexts, monthTexts, yearTexts;
    bool shownDuringRun = false;
    // Runs the report for a day, a month and a year in one opening, so each run also has to
    // replace the figures of the one before.
    f.ui.onModal = [&](QDialog& dialog) {
        f.form.dayBox->setCurrentIndex(7);
        QTest::mouseClick(f.form.showButton, Qt::LeftButton);
        dayTexts = f.values();
        // Index 0 of the days is "--", which widens the period to March; index 12 of the months
        // below widens it to the year.
        f.form.dayBox->setCurrentIndex(0);
        QTest::mouseClick(f.form.showButton, Qt::LeftButton);
        monthTexts = f.values();
        f.form.monthBox->setCurrentIndex(12);
        QTest::mouseClick(f.form.showButton, Qt::LeftButton);
        yearTexts = f.values();
        // Has to be noted before "Отмена" is clicked, because closing hides the labels again.
        shownDuringRun = dialog.isVisible() && hiddenNames(f.numberedLabels()).isEmpty();
        QTest::mouseClick(f.form.cancelButton, Qt::LeftButton);
        return dialog.result();
    };
    f.form.openFromMainWindow();
    QVERIFY(shownDuringRun);
    QCOMPARE(dayTexts, (QStringList{"2 шт.", "1000 грн.", "2500 грн.", "750 грн.", "1500 грн."}));
    // The window formats by the system's locale, so the decimal sign is taken from there. The
    // figure is 1300 / 3 with 15 significant digits.
    const QString third = QStringLiteral("433") + QLocale::system().decimalPoint() +
                          QStringLiteral("333333333333 грн.");
    QCOMPARE(monthTexts, (QStringList{"3 шт.", "1500 грн.", "2800 грн.", third, "1300 грн."}));
    // The year adds the April receipt: 2300 earned over 4 receipts gives 575. The receipt with no
    // issue date and a cost of 700 stays out.
    QCOMPARE(yearTexts, (QStringList{"4 шт.", "1600 грн.", "3900 грн.", "575 грн.", "2300 грн."}));
    QVERIFY(f.ui.errors().isEmpty());
    QCOMPARE(hiddenNames(f.numberedLabels()).size(), 13);
    verifyNoWindowLeftOpen();
}

void ReportWindowTest::typedMonthMatchesNothing() {
    Fixture f(at(15, 5, 2012));
    f.addReceipt("03.05.2012", "100", "400");
    QStringList typed, picked;
    f.ui.onModal = [&](QDialog& dialog) {
        // Types into the box's own line edit, as choosing from the list could not produce a bare
        // "5".
        QLineEdit* month = f.form.monthBox->lineEdit();
        // Selects what is there so that the typed key replaces it and is not added to it.
        month->selectAll();
        QTest::keyClicks(month, QStringLiteral("5"));
        QTest::mouseClick(f.form.showButton, Qt::LeftButton);
        typed = f.values();
        month->selectAll();
        QTest::keyClicks(month, QStringLiteral("05"));
        QTest::mouseClick(f.form.showButton, Qt::LeftButton);
        picked = f.values();
        dialog.reject();
        return dialog.result();
    };
    f.form.openFromMainWindow();
    // "5.2012" does not match the end of "03.05.2012" as the filter compares it, so the one
    // receipt in May is missed; "05" finds it.
    QCOMPARE(typed, (QStringList{"0 шт.", "0 грн.", "0 грн.", "0 грн.", "0 грн."}));
    QCOMPARE(picked, (QStringList{"1 шт.", "100 грн.", "400 грн.", "300 грн.", "300 грн."}));
    // A typed text is used as it stands and never joins the list.
    QCOMPARE(f.form.monthBox->count(), 13);
    verifyNoWindowLeftOpen();
}

void ReportWindowTest::badMoneyCellLeavesTheLabels() {
    Fixture f(at(15, 3, 2012));
    // The space in the cost cannot be converted. The bad receipt is alone on the 7th and the good
    // one alone on the 8th, so the day decides whether a run meets it.
    f.addReceipt("07.03.2012", "1 500", "2000");
    f.addReceipt("08.03.2012", "200", "900");
    QStringList firstRun, secondRun, thirdRun;
    bool openAfterError = false;
    f.ui.onModal = [&](QDialog& dialog) {
        QTest::mouseClick(f.form.showButton, Qt::LeftButton); // month: meets the bad cell
        firstRun = f.values();
        // The labels are all shown even though the run failed, and the window stays open for
        // another try.
        openAfterError = dialog.isVisible() && hiddenNames(f.numberedLabels()).isEmpty();
        f.form.dayBox->setCurrentIndex(8);
        QTest::mouseClick(f.form.showButton, Qt::LeftButton); // the 8th alone: fine
        secondRun = f.values();
        f.form.dayBox->setCurrentIndex(7);
        QTest::mouseClick(f.form.showButton, Qt::LeftButton); // the 7th: bad again
        thirdRun = f.values();
        dialog.reject();
        return dialog.result();
    };
    f.form.openFromMainWindow();
    // Three runs, two messages: the month and the 7th meet the bad cell, the 8th does not.
    QCOMPARE(f.ui.errors(), (QStringList{"'1 500' is not a valid integer value.",
                                         "'1 500' is not a valid integer value."}));
    QVERIFY(openAfterError);
    // The good receipt of the 8th is in the month as well, but its sums are not shown: a failed
    // run writes no part of its figures.
    QCOMPARE(firstRun, QStringList(5, QString()));
    QCOMPARE(secondRun, (QStringList{"1 шт.", "200 грн.", "900 грн.", "700 грн.", "700 грн."}));
    // The labels still hold the figures of the 8th after the failed run for the 7th, so old
    // figures may stand under a newer choice of day.
    QCOMPARE(thirdRun, secondRun);
    verifyNoWindowLeftOpen();
}

void ReportWindowTest::everyCloseHidesTheThirteenLabels_data() {
    QTest::addColumn<int>("way");
    QTest::newRow("Отмена") << 0;
    QTest::newRow("close box") << 1;
    QTest::newRow("Escape") << 2;
}

void ReportWindowTest::everyCloseHidesTheThirteenLabels() {
    QFETCH(int, way);
    Fixture f(at(15, 3, 2012));
    f.addReceipt("07.03.2012", "100", "250");
    QStringList hiddenAtSecondOpening, visibleAfterRun, valuesAtSecondOpening;
    int opening = 0;
    // One handler serves both openings and tells them apart by the counter, which goes up on
    // entry.
    f.ui.onModal = [&](QDialog& dialog) {
        if (++opening == 1) {
            QTest::mouseClick(f.form.showButton, Qt::LeftButton);
        } else {
            // Looks at the labels before "Показать" is clicked, since the click shows all of them
            // again.
            hiddenAtSecondOpening = hiddenNames(f.numberedLabels());
            valuesAtSecondOpening = f.values();
            QTest::mouseClick(f.form.showButton, Qt::LeftButton);
            visibleAfterRun = visibleNames(f.numberedLabels());
        }
        // The way of closing is the only difference between the rows, and both openings end in the
        // same way.
        if (way == 0)
            QTest::mouseClick(f.form.cancelButton, Qt::LeftButton);
        else if (way == 1)
            dialog.close();
        else
            QTest::keyClick(&dialog, Qt::Key_Escape);
        return dialog.result();
    };
    f.form.openFromMainWindow();
    QCOMPARE(hiddenNames(f.numberedLabels()).size(), 13);
    f.form.openFromMainWindow();
    // The captions beside the boxes stay hidden too until "Показать"; the values are kept.
    QCOMPARE(hiddenAtSecondOpening.size(), 13);
    // Closing hides the labels but does not clear them: the figures of the first opening, 250 -
    // 100 = 150, are still there unseen.
    QCOMPARE(valuesAtSecondOpening,
             (QStringList{"1 шт.", "100 грн.", "250 грн.", "150 грн.", "150 грн."}));
    QCOMPARE(visibleAfterRun.size(), 13);
    QCOMPARE(hiddenNames(f.numberedLabels()).size(), 13);
    verifyNoWindowLeftOpen();
}

void ReportWindowTest::dayKeepsItsChoiceBetweenOpenings() {
    Fixture f(at(15, 3, 2012));
    // Leaves 07, 01 and 2008 in the boxes, none of which agrees with the date of the next opening,
    // so a kept value cannot pass for a new one.
    f.ui.onModal = [&](QDialog& dialog) {
        f.form.dayBox->setCurrentIndex(7);
        f.form.monthBox->setCurrentIndex(0);
        f.form.yearBox->setCurrentIndex(0);
        dialog.reject();
        return dialog.result();
    };
    f.form.openFromMainWindow();
    f.clock.set(at(2, 6, 2013));
    f.main.tickClock();
    QStringList boxes;
    // Replaces the first handler, so the second opening only reads the boxes.
    f.ui.onModal = [&](QDialog& dialog) {
        boxes = QStringList{f.form.dayBox->currentText(), f.form.monthBox->currentText(),
                            f.form.yearBox->currentText()};
        dialog.reject();
        return dialog.result();
    };
    f.form.openFromMainWindow();
    // The day is kept as the user left it, while month and year are set again from the main
    // window's date.
    QCOMPARE(boxes, (QStringList{"07", "06", "2013"}));
    verifyNoWindowLeftOpen();
}

void ReportWindowTest::f1OpensTheReport() {
    WorkDir dir;
    RecordingDialogs ui;
    FakeClock clock(at(22, 12, 2026));
    // Builds the main window and the report form as the real program joins them, which the key's
    // path from one to the other depends on.
    Program program;
    program.mainWindow->tickClock();
    ui.calls.clear(); // start-up's word about the missing register file
    QString year;
    ui.onModal = [&](QDialog& dialog) {
        year = program.reportWindow->yearBox->currentText();
        dialog.reject();
        return dialog.result();
    };
    program.mainWindow->show();
    // A key shortcut works only in the active window, so the key must wait until the system has
    // made this one active.
    QVERIFY(QTest::qWaitForWindowActive(program.mainWindow.get()));
    QTest::keyClick(program.mainWindow.get(), Qt::Key_F1);
    QCOMPARE(ui.calls, QStringList{"modal: ReportWindow"});
    QCOMPARE(year, QStringLiteral("2026"));
    // The main window was shown for the key press; left open, it would fail the check on the next
    // line.
    program.mainWindow->close();
    verifyNoWindowLeftOpen();
}

QTEST_MAIN(ReportWindowTest)
#include "tst_report_window.moc"
