// The period on the warranty card is worded by the same rule the edit and issue dialog stores
// in the register: the main program hands the intake's wording to the card prompt.
#include "app/program.h"
#include "printing/card_prompt.h"
#include "register/main_window.h"
#include "tests/support/fake_clock.h"
#include "tests/support/forwarding_line_stream.h"
#include "tests/support/recording_dialogs.h"
#include "tests/support/work_dir.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QPrinterInfo>
#include <QtTest>

// Each data row puts a count and a unit into the boxes of an issue dialog, has the program's card
// prompt print a card for register row 1, and looks up the worded period among the recorded
// drawing calls. The work directory, the recording dialogs and the clock are created before the
// program, so they are in place when it starts and are destroyed after it. The expected wording
// depends on the count, not on the form in which the unit was picked.
class WarrantyCardPeriodTest : public QObject {
    Q_OBJECT
private slots:
    void periodWithItsPluralWord_data();
    void periodWithItsPluralWord();
};

void WarrantyCardPeriodTest::periodWithItsPluralWord_data() {
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("period");
    QTest::newRow("12 months") << "12"
                               << "месяцев"
                               << "12 месяцев";
    QTest::newRow("3 months") << "3"
                              << "месяцев"
                              << "3 месяца";
    QTest::newRow("1 month") << "1"
                             << "месяцев"
                             << "1 месяц";
    // With a count of 1 the whole word changes, not just its ending: "лет" becomes "год".
    QTest::newRow("1 year") << "1"
                            << "лет"
                            << "1 год";
    // The last digit decides, so 21 takes the singular like 1; 11 to 14 are the exception, which
    // is why 12 and 14 keep the plural.
    QTest::newRow("21 days") << "21"
                             << "дней"
                             << "21 день";
    QTest::newRow("14 days") << "14"
                             << "дней"
                             << "14 дней";
    QTest::newRow("45 days") << "45"
                             << "дней"
                             << "45 дней";
    QTest::newRow("24 months") << "24"
                               << "месяцев"
                               << "24 месяца";
    QTest::newRow("0 days") << "0"
                            << "дней"
                            << "0 дней";
    // The count is printed as text with its leading zero, while the word is chosen for the number
    // 6.
    QTest::newRow("count as typed") << "06"
                                    << "месяцев"
                                    << "06 месяцев";
    // A unit outside the known ones yields no word, so the count and the separating space are
    // left; the trailing space in the expected text matters.
    QTest::newRow("a unit typed by hand") << "2"
                                          << "недели"
                                          << "2 ";
}

void WarrantyCardPeriodTest::periodWithItsPluralWord() {
#ifdef Q_OS_WIN
    // The card goes to the printer the print dialog chose; Windows makes one only of an
    // installed printer, and says so when there is none.
    if (QPrinterInfo::availablePrinters().isEmpty())
        QSKIP("no printer is installed on this Windows (Wine has none)");
#endif
    QFETCH(QString, count);
    QFETCH(QString, unit);
    QFETCH(QString, period);
    WorkDir dir;
    RecordingDialogs ui;
    FakeClock clock;
    Program program;
    MainWindow& main = *program.mainWindow;
    main.setCell(ColIssued, 1, "22.12.2026");
    main.setCell(ColClient, 1, "Иванов И.И.");
    main.RecordCount = 1;
    main.CurrentRow = 1;
    RecordingLineStream printed;
    // Each stream handed out forwards to the one recorder on the stack, so the calls can still be
    // read after the prompt has destroyed its stream.
    program.cardPrompt->setStreamFactory(
        [&printed] { return std::make_unique<ForwardingLineStream>(printed); });
    const CardStyles styles = program.cardPrompt->cardStyles();
    // The names must be given before printing, because the comparison below looks for "font
    // style4" and "font style5".
    printed.nameFont("style4", styles.style(4));
    printed.nameFont("style5", styles.style(5));

    QLineEdit countBox(count);
    QComboBox unitBox;
    // Without this, setCurrentText would ignore a text that is not in the list, and the "недели"
    // row would test the first item instead.
    unitBox.setEditable(true);
    unitBox.addItems({"дней", "месяцев", "лет", "<без гарантии>"});
    unitBox.setCurrentText(unit);
    QLineEdit worksDone;
    ui.printerAnswers << true;
    // The answers are set up before showForIssue, which needs them while it runs; the click on the
    // yes button sets the result returned here.
    ui.onModal = [&](QDialog& dialog) {
        program.cardPrompt->yesButton->click();
        return dialog.result();
    };
    program.cardPrompt->showForIssue({&countBox, &unitBox, &worksDone});

    QCOMPARE(ui.errors(), QStringList());
    const QStringList& calls = printed.calls;
    // The index is -1 when the label was not printed, and 0 would leave no room for the font call
    // before it. The four calls from line3 - 1 show the label in style 4 and the period in style
    // 5.
    const qsizetype line3 = calls.indexOf("text гарантийный срок работы телефона: ");
    QVERIFY(line3 > 0);
    QCOMPARE(calls.mid(line3 - 1, 4),
             QStringList({"font style4", "text гарантийный срок работы телефона: ", "font style5",
                          "text " + period}));
    for (QWidget* w : QApplication::topLevelWidgets())
        QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
}

QTEST_MAIN(WarrantyCardPeriodTest)
#include "tst_warranty_card_period.moc"
