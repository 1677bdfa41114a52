// The warranty card's exact sequence of stream calls.
#include "printing/card_printout.h"

#include <QtTest>

namespace {
// Records each stream call as one text; a font is named by its family, which the test
// fixtures make unique per style.
class CallLog : public LineStream {
public:
    // One flat list keeps order and content together, so a single comparison checks both. The
    // brackets around a text make its outer blanks visible and let an empty text show up as "text
    // []" instead of vanishing.
    QStringList calls;
    void UseFont(const PrintFont& font) override { calls << "font " + font.font.family(); }
    void BeginJob() override { calls << "begin"; }
    void WriteText(const QString& text) override { calls << "text [" + text + "]"; }
    void EndLine() override { calls << "end line"; }
    void EndJob() override { calls << "end job"; }
};

// Styles 2 to 8 each get their own family, so a switch to style 4 is logged as "font style4". If
// two styles shared a family, the log could not tell a wrong font from the right one.
CardStyles namedStyles() {
    CardStyles styles;
    for (int n = 2; n <= 8; ++n)
        styles.style(n).font.setFamily(QStringLiteral("style%1").arg(n));
    return styles;
}

// Everything that can be left out (firm, works, terms) is filled in here. The tests copy this card
// and clear fields, so each row differs from the full card just by what its name says.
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
    // The empty text stands in the middle on purpose: there it must print as a line holding the
    // indent alone, whereas an empty first text drops the whole terms section.
    card.terms = QStringList{"Гарантия 12 месяцев.", "", "Без следов вскрытия."};
    card.termsFont.font.setFamily("terms");
    return card;
}

QString sp(int n) { return QString(n, ' '); }
QString rule() { return QString(130, '-'); }

// The card's lines as they are expected, each a block of calls.
const QStringList title = {"font style2", "begin",
                           "text [" + sp(34) + "Гарантийный талон]", "end line"};
const QStringList firm = {"font style3", "text [" + sp(48) + "ООО \"Связь\"]", "end line"};
// One printed line built from four texts, with a font switch before each and a single "end line"
// after the last. The blanks that end the texts separate the segments, and "г. " is added to the
// bare date from the card.
const QStringList date = {"font style4", "text [" + sp(12) + "Дата выдачи:  ]",
                          "font style5", "text [22.12.2026г. ]",
                          "font style4", "text [гарантийный срок работы телефона: ]",
                          "font style5", "text [12 месяцев]", "end line"};
const QStringList client = {"font style6", "text [" + sp(52) + "Ф.И.О.: ]", "font style7",
                            "text [Иванов И.И.]", "end line"};
const QStringList model = {"font style6", "text [" + sp(33) + "Модель телефона: ]",
                           "font style7", "text [Nokia 3310]", "end line"};
const QStringList imei = {"font style6", "text [" + sp(56) + "IMEI: ]", "font style7",
                          "text [351234567890123]", "end line"};
const QStringList fault = {"font style6", "text [" + sp(16) + "Заявленная неисправность: ]",
                           "font style7", "text [не включается]", "end line"};
const QStringList works = {"font style6", "text [" + sp(24) + "Выполненные работы: ]",
                           "font style7", "text [замена разъёма]", "end line"};
// No font call opens this block: the signature and its rule print in style 7, still set from the
// value before them. That holds with or without the works line, since the fault line also ends in
// style 7.
const QStringList signature = {"text [" + sp(29) + "Подпись мастера_____________]",
                               "end line", "text [" + rule() + "]", "end line"};
// The memo's own font covers just the term lines. Style 7 must come back before the closing rule,
// or its 130 dashes would take the width of the terms font.
const QStringList terms = {"font style8", "text [" + sp(54) + "Гарантийные обязательства]",
                           "end line", "font terms",
                           "text [" + sp(16) + "Гарантия 12 месяцев.]", "end line",
                           "text [" + sp(16) + "]", "end line",
                           "text [" + sp(16) + "Без следов вскрытия.]", "end line",
                           "font style7", "text [" + rule() + "]", "end line"};
const QStringList end = {"end job"};
} // namespace

// The test table stores cards in QVariant, which needs the type declared to Qt's meta-type system.
// The macro specialises a Qt template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(WarrantyCard)

class CardPrintoutTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs this slot with printsTheCard by the "_data" ending: it runs first, and the
    // test then runs once per row. Renaming one without the other breaks the link.
    void printsTheCard_data();
    void printsTheCard();
    void emptyCellsKeepTheirCaptions();
};

void CardPrintoutTest::printsTheCard_data() {
    QTest::addColumn<WarrantyCard>("card");
    QTest::addColumn<QStringList>("expected");

    const WarrantyCard full = fullCard();
    QTest::newRow("every line") << full
        << title + firm + date + client + model + imei + fault + works + signature + terms + end;

    WarrantyCard noFirm = full;
    noFirm.firmInfo.clear();
    QTest::newRow("no firm: the date follows the title") << noFirm
        << title + date + client + model + imei + fault + works + signature + terms + end;

    WarrantyCard noWorks = full;
    noWorks.worksDone.clear();
    QTest::newRow("no works done: the signature follows the fault") << noWorks
        << title + firm + date + client + model + imei + fault + signature + terms + end;

    // The second term has text, so this row shows that the first line alone decides: {"", "text"}
    // prints no terms, though the list is not empty.
    WarrantyCard firstTermEmpty = full;
    firstTermEmpty.terms = QStringList{"", "Гарантия 12 месяцев."};
    QTest::newRow("terms whose first line is empty: no heading, lines or rule")
        << firstTermEmpty
        << title + firm + date + client + model + imei + fault + works + signature + end;

    // With an empty list there is no first line to look at, so this case is kept apart from the
    // one above even though both expect the same calls.
    WarrantyCard noTerms = full;
    noTerms.terms.clear();
    QTest::newRow("no terms") << noTerms
        << title + firm + date + client + model + imei + fault + works + signature + end;

    // Starts from the card whose terms are already gone, so clearing the firm and the works leaves
    // the shortest card: the signature directly follows the fault.
    WarrantyCard nothingOptional = noTerms;
    nothingOptional.firmInfo.clear();
    nothingOptional.worksDone.clear();
    QTest::newRow("no optional line at all") << nothingOptional
        << title + date + client + model + imei + fault + signature + end;

    // The terms come as the memo shows them, so a wrapped paragraph is already several lines.
    WarrantyCard wrapped = full;
    // The break falls inside a word to show that the lines are taken as given: they are neither
    // joined nor wrapped anew, and each gets its own indent of 16 blanks.
    wrapped.terms = QStringList{"Гарантия не распространяется на телефоны со сле",
                                "дами влаги."};
    QTest::newRow("a wrapped terms line prints as the lines it wraps into") << wrapped
        << title + firm + date + client + model + imei + fault + works + signature
               + QStringList{"font style8", "text [" + sp(54) + "Гарантийные обязательства]",
                             "end line", "font terms",
                             "text [" + sp(16) + "Гарантия не распространяется на телефоны со сле]",
                             "end line", "text [" + sp(16) + "дами влаги.]", "end line",
                             "font style7", "text [" + rule() + "]", "end line"}
               + end;
}

void CardPrintoutTest::printsTheCard() {
    QFETCH(WarrantyCard, card);
    QFETCH(QStringList, expected);
    CallLog log;
    PrintWarrantyCard(log, namedStyles(), card);
    QCOMPARE(log.calls, expected);
}

// Unlike the firm, the works and the terms, an empty date, client, model, IMEI or fault does not
// remove its line. The caption stays and the value is still written, as an empty text. The period
// is not cleared, so it prints as usual.
void CardPrintoutTest::emptyCellsKeepTheirCaptions() {
    WarrantyCard card = fullCard();
    card.issued.clear();
    card.client.clear();
    card.model.clear();
    card.imei.clear();
    card.fault.clear();
    card.terms.clear();
    card.firmInfo.clear();
    card.worksDone.clear();
    CallLog log;
    PrintWarrantyCard(log, namedStyles(), card);
    // The date segment shrinks to "г. " because the suffix is added whatever the cell holds.
    const QStringList expected =
        title
        + QStringList{"font style4", "text [" + sp(12) + "Дата выдачи:  ]", "font style5",
                      "text [г. ]", "font style4", "text [гарантийный срок работы телефона: ]",
                      "font style5", "text [12 месяцев]", "end line",
                      "font style6", "text [" + sp(52) + "Ф.И.О.: ]", "font style7", "text []",
                      "end line",
                      "font style6", "text [" + sp(33) + "Модель телефона: ]", "font style7",
                      "text []", "end line",
                      "font style6", "text [" + sp(56) + "IMEI: ]", "font style7", "text []",
                      "end line",
                      "font style6", "text [" + sp(16) + "Заявленная неисправность: ]",
                      "font style7", "text []", "end line"}
        + signature + end;
    QCOMPARE(log.calls, expected);
}

QTEST_MAIN(CardPrintoutTest)
#include "tst_card_printout.moc"
