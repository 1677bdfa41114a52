// The warranty card as the exact sequence of its line stream calls: every line, each optional
// line left out, empty cells, and terms as their memo shows them.
#include "printing/card_printout.h"
#include "tests/support/recording_line_stream.h"

#include <QtTest>

namespace {
// Each style from 2 to 8 gets a font family equal to its own name, so no two of them share a font
// and a line printed in the wrong style shows up in the log. The range must match the one in
// nameStyles.
CardStyles namedStyles() {
    CardStyles styles;
    for (int n = 2; n <= 8; ++n)
        styles.style(n).font.setFamily(QStringLiteral("style%1").arg(n));
    return styles;
}

// The terms memo's font and colour, unlike any style.
PrintFont termsFont() {
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(10);
    return PrintFont{font, QColor(0x80, 0, 0)};
}

// Gives the log the names that the expected "font ..." entries use. Call it before
// PrintWarrantyCard, since the names have to be known when the calls are recorded. The fonts are
// built anew here, so they must equal by value the ones the card is printed with.
void nameStyles(RecordingLineStream& log) {
    const CardStyles styles = namedStyles();
    for (int n = 2; n <= 8; ++n)
        log.nameFont(QStringLiteral("style%1").arg(n), styles.style(n));
    log.nameFont(QStringLiteral("terms"), termsFont());
}

// The base card of these tests has every field filled, so that a test clears or replaces only what
// it examines and any other difference in the calls is a failure.
WarrantyCard fullCard() {
    WarrantyCard card;
    card.issued = "22.12.2026";
    card.client = "Иванов И.И.";
    card.model = "Nokia 3310";
    card.imei = "351234567890123";
    card.fault = "не включается";
    card.firmInfo = "ООО \"Связь\"";
    card.period = "12 месяцев";
    card.worksDone = "замена разъёма";
    // The empty string in the middle is there to show that a blank line inside the terms is still
    // printed. A blank first line is another matter and has its own case in printsTheCard_data.
    card.terms = QStringList{"Гарантия 12 месяцев.", "", "Без следов вскрытия."};
    card.termsFont = termsFont();
    return card;
}

QString sp(int n) {
    return QString(n, ' ');
}
QString rule() {
    return QString(130, '-');
}

// The card's lines as they are expected, each a block of calls.
const QStringList title = {"font style2", "begin", "text " + sp(34) + "Гарантийный талон", "line"};
const QStringList firm = {"font style3", "text " + sp(48) + "ООО \"Связь\"", "line"};
// One printed line made of four texts, with captions in style4 and values in style5. The "г. "
// belongs to the same text call as the date, so with an empty date that call still prints "г. ".
const QStringList date = {
    "font style4", "text " + sp(12) + "Дата выдачи:  ",       "font style5", "text 22.12.2026г. ",
    "font style4", "text гарантийный срок работы телефона: ", "font style5", "text 12 месяцев",
    "line"};
// Until when the card's warranty runs, in the period line's styles: 22.12.2026 and 12 months.
const QStringList endDate = {"font style4", "text " + sp(12) + "Гарантия действует до ",
                             "font style5", "text 22.12.2027 г.", "line"};
// From here to the works block a caption in style6 is followed by its value in style7. The first
// entry, "font style6", also tells endDateLineFollowsThePeriod where to stop, so the end date
// block must not use that style.
const QStringList client = {"font style6", "text " + sp(52) + "Ф.И.О.: ", "font style7",
                            "text Иванов И.И.", "line"};
const QStringList model = {"font style6", "text " + sp(33) + "Модель телефона: ", "font style7",
                           "text Nokia 3310", "line"};
const QStringList imei = {"font style6", "text " + sp(56) + "IMEI: ", "font style7",
                          "text 351234567890123", "line"};
const QStringList fault = {"font style6",
                           "text " + sp(16) + "Заявленная неисправность: ", "font style7",
                           "text не включается", "line"};
const QStringList works = {"font style6", "text " + sp(24) + "Выполненные работы: ", "font style7",
                           "text замена разъёма", "line"};
// No font call of its own: the signature and the rule come out in style7, left current by the
// block before. Both the fault and the works block end in style7, so this list holds whether or
// not the works are printed.
const QStringList signature = {"text " + sp(29) + "Подпись мастера_____________", "line",
                               "text " + rule(), "line"};
// The memo's font is set once for all the terms, and each term is indented by 16 spaces. The empty
// term therefore gives a text of 16 spaces and its own "line". Style7 is set again before the
// closing rule, which would otherwise print in the memo's font.
const QStringList terms = {"font style8",
                           "text " + sp(54) + "Гарантийные обязательства",
                           "line",
                           "font terms",
                           "text " + sp(16) + "Гарантия 12 месяцев.",
                           "line",
                           "text " + sp(16) + "",
                           "line",
                           "text " + sp(16) + "Без следов вскрытия.",
                           "line",
                           "font style7",
                           "text " + rule(),
                           "line"};
const QStringList end = {"end"};
} // namespace

// Lets a WarrantyCard be held in a test data column. The macro has to stand at global scope,
// outside the unnamed namespace above.
Q_DECLARE_METATYPE(WarrantyCard)

class WarrantyCardTest : public QObject {
    Q_OBJECT
private slots:
    // QtTest pairs a slot with its data by the _data suffix and runs the test once per row, so the
    // two names must change together.
    void printsTheCard_data();
    void printsTheCard();
    void emptyCellsKeepTheirCaptions();
    void endDateLineFollowsThePeriod_data();
    void endDateLineFollowsThePeriod();
};

// Every row is the full card with something removed or replaced, and its expected calls are the
// blocks above joined in print order. A block can be dropped from the sum without touching its
// neighbours because each one sets the fonts it needs or relies on the style7 left before it.
void WarrantyCardTest::printsTheCard_data() {
    QTest::addColumn<WarrantyCard>("card");
    QTest::addColumn<QStringList>("expected");

    const WarrantyCard full = fullCard();
    QTest::newRow("every line") << full
                                << title + firm + date + endDate + client + model + imei + fault +
                                       works + signature + terms + end;

    WarrantyCard noFirm = full;
    noFirm.firmInfo.clear();
    QTest::newRow("no firm: the date follows the title")
        << noFirm
        << title + date + endDate + client + model + imei + fault + works + signature + terms + end;

    WarrantyCard noWorks = full;
    noWorks.worksDone.clear();
    QTest::newRow("no works done: the signature follows the fault")
        << noWorks
        << title + firm + date + endDate + client + model + imei + fault + signature + terms + end;

    WarrantyCard firstTermEmpty = full;
    // The second line has text, so this row shows that the first line alone decides: when it is
    // empty, the whole block goes, including the closing rule.
    firstTermEmpty.terms = QStringList{"", "Гарантия 12 месяцев."};
    QTest::newRow("terms whose first line is empty: no heading, lines or rule")
        << firstTermEmpty
        << title + firm + date + endDate + client + model + imei + fault + works + signature + end;

    WarrantyCard noTerms = full;
    noTerms.terms.clear();
    QTest::newRow("no terms") << noTerms
                              << title + firm + date + endDate + client + model + imei + fault +
                                     works + signature + end;

    // Starts from the card without terms. The end date block stays in the expected calls, because
    // it depends on the issue date and the period, which are still set.
    WarrantyCard nothingOptional = noTerms;
    nothingOptional.firmInfo.clear();
    nothingOptional.worksDone.clear();
    QTest::newRow("no optional line at all")
        << nothingOptional
        << title + date + endDate + client + model + imei + fault + signature + end;

    // The terms come as the memo shows them, so a wrapped paragraph is already several lines.
    WarrantyCard wrapped = full;
    // The break falls inside a word on purpose: the two pieces must be printed as they are,
    // neither joined nor wrapped again.
    wrapped.terms = QStringList{"Гарантия не распространяется на телефоны со сле", "дами влаги."};
    QTest::newRow("a wrapped terms line prints as the lines it wraps into")
        << wrapped
        << title + firm + date + endDate + client + model + imei + fault + works + signature +
               QStringList{"font style8",
                           "text " + sp(54) + "Гарантийные обязательства",
                           "line",
                           "font terms",
                           "text " + sp(16) + "Гарантия не распространяется на телефоны со сле",
                           "line",
                           "text " + sp(16) + "дами влаги.",
                           "line",
                           "font style7",
                           "text " + rule(),
                           "line"} +
               end;
}

void WarrantyCardTest::printsTheCard() {
    QFETCH(WarrantyCard, card);
    QFETCH(QStringList, expected);
    RecordingLineStream log;
    nameStyles(log);
    PrintWarrantyCard(log, namedStyles(), card);
    QCOMPARE(log.calls, expected);
}

// Clears the issue date and every value cell but keeps the period. The captions remain, each
// followed by an empty "text " call, while the firm, works and terms blocks disappear. The end
// date line goes too, having no date to count from.
void WarrantyCardTest::emptyCellsKeepTheirCaptions() {
    WarrantyCard card = fullCard();
    card.issued.clear();
    card.client.clear();
    card.model.clear();
    card.imei.clear();
    card.fault.clear();
    card.terms.clear();
    card.firmInfo.clear();
    card.worksDone.clear();
    RecordingLineStream log;
    nameStyles(log);
    PrintWarrantyCard(log, namedStyles(), card);
    const QStringList expected = title +
                                 QStringList{"font style4",
                                             "text " + sp(12) + "Дата выдачи:  ",
                                             "font style5",
                                             "text г. ",
                                             "font style4",
                                             "text гарантийный срок работы телефона: ",
                                             "font style5",
                                             "text 12 месяцев",
                                             "line",
                                             "font style6",
                                             "text " + sp(52) + "Ф.И.О.: ",
                                             "font style7",
                                             "text ",
                                             "line",
                                             "font style6",
                                             "text " + sp(33) + "Модель телефона: ",
                                             "font style7",
                                             "text ",
                                             "line",
                                             "font style6",
                                             "text " + sp(56) + "IMEI: ",
                                             "font style7",
                                             "text ",
                                             "line",
                                             "font style6",
                                             "text " + sp(16) + "Заявленная неисправность: ",
                                             "font style7",
                                             "text ",
                                             "line"} +
                                 signature + end;
    QCOMPARE(log.calls, expected);
}

void WarrantyCardTest::endDateLineFollowsThePeriod_data() {
    QTest::addColumn<QString>("issued");
    QTest::addColumn<QString>("period");
    QTest::addColumn<QString>("endDate"); // empty: no line
    // January 31 has no counterpart in February, so the date falls back to the last day of that
    // month, the 29th in 2024.
    QTest::newRow("31.01 + 1 month in a leap year") << "31.01.2024"
                                                    << "1 месяц"
                                                    << "29.02.2024";
    QTest::newRow("29.02 + 1 year") << "29.02.2024"
                                    << "1 год"
                                    << "28.02.2025";
    // Days are counted exactly: 21 of them lead from January 10 to January 31, and the other 24
    // reach February 24.
    QTest::newRow("45 days") << "10.01.2026"
                             << "45 дней"
                             << "24.02.2026";
    QTest::newRow("a unit typed by hand: no word, no line") << "10.01.2026"
                                                            << "2 "
                                                            << "";
    QTest::newRow("count 0: no line") << "10.01.2026"
                                      << "0 дней"
                                      << "";
    // The period is valid here, so only the slashes in the date can keep the line out.
    QTest::newRow("an issue date that is no date: no line") << "10/01/2026"
                                                            << "3 месяца"
                                                            << "";
}

// The line stands between the period line and the client line, or is not there at all.
void WarrantyCardTest::endDateLineFollowsThePeriod() {
    QFETCH(QString, issued);
    QFETCH(QString, period);
    QFETCH(QString, endDate);
    WarrantyCard card = fullCard();
    card.issued = issued;
    card.period = period;
    RecordingLineStream log;
    nameStyles(log);
    PrintWarrantyCard(log, namedStyles(), card);
    const qsizetype periodLine = log.calls.indexOf("text " + period);
    // indexOf gives -1 when the period was not printed, and the positions computed from it below
    // would then be meaningless.
    QVERIFY(periodLine > 0);
    QCOMPARE(log.calls.at(periodLine + 1), QStringLiteral("line"));
    // Takes what lies after the period's "line" and before the client's first font call. On this
    // card the period text is entry 14. Without an end date the client starts at 16, so the length
    // is 16 - 14 - 2 = 0; with one it starts at 21, which leaves the block's 5 entries.
    const QStringList between = log.calls.mid(
        periodLine + 2, log.calls.indexOf(client.first(), periodLine) - periodLine - 2);
    const QStringList expected =
        endDate.isEmpty() ? QStringList()
                          : QStringList{"font style4", "text " + sp(12) + "Гарантия действует до ",
                                        "font style5", "text " + endDate + " г.", "line"};
    QCOMPARE(between, expected);
}

// Creates the application object that QFont needs. The constants at the top are built before it
// exists, so they hold strings only, and fonts are made inside functions.
QTEST_MAIN(WarrantyCardTest)
#include "tst_warranty_card.moc"
