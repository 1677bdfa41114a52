/*
 * Pins down the calls PrintReceipt makes on a line stream: which font, which text segment and
 * where a line ends, without a printer. A ReceiptContent and a set of styles go in, a Recorder
 * turns the calls into strings, and the tests compare the list, its head or its tail with one put
 * together from opening(), middle() and AllKit. Tests that look at finished lines or at the state
 * of the stream use a Recorder of their own instead of print(). No state is shared between tests,
 * so they can run in any order.
 */
#include "printing/print_styles.h"
#include "printing/receipt_printout.h"
#include "tests/support/recording_line_stream.h"

#include <QtTest>

namespace {
// Indents are real spaces at the front of a text segment, so expected strings must carry the exact
// count.
QString sp(int count) {
    return QString(count, QLatin1Char(' '));
}
const QString Rule = QString(130, QLatin1Char('-'));

// Styles and fonts come from functions, not namespace constants like Rule: a QFont needs the
// application object, which exists only once QTEST_MAIN's main() has started.
ReceiptStyles testStyles() {
    ReceiptStyles styles;
    for (const PrintStyleDesign& d : ReceiptStyleDesigns)
        styles.style(d.number) =
            PrintFont{printStyleFont(d.heightAt96, d.bold, d.italic), Qt::black};
    return styles;
}

// Red Arial differs from the black receipt styles, so the recorded name "footer" cannot be
// mistaken for one of s2 to s6.
PrintFont footerFont() {
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(10);
    return PrintFont{font, QColor(Qt::red)};
}

// Fills the firm lines, the heading, the footer and all three kit codes, so that a test which
// empties one of them sees the effect of that alone.
ReceiptContent fullReceipt() {
    ReceiptContent r;
    r.receiptNo = QStringLiteral("17");
    r.received = QStringLiteral("21.12.2026");
    r.client = QStringLiteral("Иванов Иван Иванович");
    r.model = QStringLiteral("Nokia 3310");
    r.imei = QStringLiteral("350000000000001");
    r.batteryNo = QStringLiteral("BL-5C 123");
    r.kit = QStringLiteral("ТА;АКБ;Зар");
    r.fault = QStringLiteral("не включается");
    r.firmInfo = QStringLiteral("ООО \"Ремонт\", ул. Ленина, 1");
    r.masterName = QStringLiteral("Петров П. П.");
    r.masterContacts = QStringLiteral("тел. 123-45-67");
    r.heading = QStringLiteral("Гарантия 30 дней");
    r.footerLines = {QStringLiteral("Спасибо за обращение!"), QStringLiteral("Приходите ещё")};
    r.footerFont = footerFont();
    return r;
}

// Gives the fonts short names, so that a call reads "font s5". PrintReceipt gets a separate
// testStyles() object, so a font is known by its value and both sets must be built alike.
class Recorder : public RecordingLineStream {
public:
    Recorder() {
        const ReceiptStyles styles = testStyles();
        for (int n = 2; n <= 6; ++n)
            nameFont(QStringLiteral("s%1").arg(n), styles.style(n));
        nameFont(QStringLiteral("footer"), footerFont());
    }
};

QStringList print(const ReceiptContent& receipt) {
    Recorder stream;
    PrintReceipt(stream, receipt, testStyles());
    return stream.calls;
}

// The calls from the "Ф.И.О.: " line to the empty line after the first rule.
QStringList middle(const ReceiptContent& r, const QStringList& kitSegments) {
    // Each caption is in s5 and its value in s6 on the same line, so the font changes twice per
    // row.
    QStringList calls = {"font s5",
                         "text " + sp(37) + "Ф.И.О.: ",
                         "font s6",
                         "text " + r.client,
                         "line",
                         "font s5",
                         "text " + sp(21) + "Модель телефона: ",
                         "font s6",
                         "text " + r.model,
                         "line",
                         "font s5",
                         "text " + sp(44) + "IMEI: ",
                         "font s6",
                         "text " + r.imei,
                         "line",
                         "font s5",
                         "text " + sp(40) + "№ АКБ: ",
                         "font s6",
                         "text " + r.batteryNo,
                         "line",
                         "font s5",
                         "text " + sp(25) + "Комплектность: ",
                         "font s6"};
    // An empty kit adds no text call at all: "font s6" is then followed directly by "line".
    for (const QString& segment : kitSegments)
        calls << "text " + segment;
    // The second "line" after the signature, and the one after the rule, make the empty lines
    // around the rule.
    calls << "line"
          << "font s5"
          << "text " + sp(9) + "Заявленая неисправность: "
          << "font s6"
          << "text " + r.fault << "line"
          << "font s5"
          << "text " + sp(34) + "Подпись мастера____________"
          << "line"
          << "line"
          << "font s6"
          << "text " + Rule << "line"
          << "line";
    return calls;
}

// The first font is set before "begin". The number in s2 and the date in s3 share one line, which
// only the last "line" ends.
QStringList opening(const ReceiptContent& r) {
    return {"font s2", "begin",
            "line",    "text " + sp(32) + "Квитанция №" + r.receiptNo,
            "font s3", "text  от " + r.received + "г.",
            "line"};
}

// The order here is the order of printing, whatever the order of the codes in the cell.
const QStringList AllKit = {"телефон; ", "аккумулятор; ", "зарядное устройство; "};
} // namespace

class ReceiptPrintoutTest : public QObject {
    Q_OBJECT
private slots:
    void printsAFullRowInItsStyles();
    void leavesOutTheEmptyFirmLines_data();
    void leavesOutTheEmptyFirmLines();
    void endsAfterTheRuleWithoutHeadingOrFooter();
    void footerWithAnEmptyFirstLineIsNotPrinted();
    void footerKeepsItsEmptyMiddleLines();
    void emptyCellsKeepTheirCaptions();
    void decodesTheKitLetters_data();
    void decodesTheKitLetters();
    void passesOnAFailedBegin();
};

// The only test that compares the call list from the first font to "end". Style s4 is set once for
// the three firm lines, and the second rule belongs to the footer.
void ReceiptPrintoutTest::printsAFullRowInItsStyles() {
    const ReceiptContent r = fullReceipt();
    QStringList expected = opening(r);
    expected << "font s4"
             << "text " + sp(53) + r.firmInfo << "line"
             << "text " + sp(53) + r.masterName << "line"
             << "text " + sp(53) + r.masterContacts << "line";
    expected << middle(r, AllKit);
    expected << "font s5"
             << "text " + sp(60) + r.heading << "line"
             << "font footer"
             << "text " + sp(16) + "Спасибо за обращение!"
             << "line"
             << "text " + sp(16) + "Приходите ещё"
             << "line"
             << "font s6"
             << "text " + Rule << "line"
             << "end";
    QCOMPARE(print(r), expected);
}

void ReceiptPrintoutTest::leavesOutTheEmptyFirmLines_data() {
    QTest::addColumn<QString>("firm");
    QTest::addColumn<QString>("master");
    QTest::addColumn<QString>("contacts");
    QTest::addColumn<QStringList>("block");
    // With all three lines empty even the "font s4" call is gone.
    QTest::newRow("none") << ""
                          << ""
                          << "" << QStringList{};
    QTest::newRow("master only") << ""
                                 << "Петров"
                                 << ""
                                 << QStringList{"font s4", "text " + sp(53) + "Петров", "line"};
    QTest::newRow("firm and contacts") << "Фирма"
                                       << ""
                                       << "тел. 1"
                                       << QStringList{"font s4", "text " + sp(53) + "Фирма", "line",
                                                      "text " + sp(53) + "тел. 1", "line"};
}

void ReceiptPrintoutTest::leavesOutTheEmptyFirmLines() {
    QFETCH(QString, firm);
    QFETCH(QString, master);
    QFETCH(QString, contacts);
    QFETCH(QStringList, block);
    ReceiptContent r = fullReceipt();
    r.firmInfo = firm;
    r.masterName = master;
    r.masterContacts = contacts;
    const QStringList calls = print(r);
    const QStringList head = opening(r);
    QCOMPARE(calls.mid(0, head.size()), head);
    // The block is checked by position. For "firm and contacts" opening() takes calls 0 to 6, the
    // block 7 to 11, and the client caption must start at 12, so a blank line left for the missing
    // master would show.
    QCOMPARE(calls.mid(head.size(), block.size()), block);
    QCOMPARE(calls.mid(head.size() + block.size(), 2),
             (QStringList{"font s5", "text " + sp(37) + "Ф.И.О.: "}));
}

void ReceiptPrintoutTest::endsAfterTheRuleWithoutHeadingOrFooter() {
    ReceiptContent r = fullReceipt();
    r.heading.clear();
    r.footerLines = {QString()};
    const QStringList calls = print(r);
    // The footer font is still chosen when there is no footer, but the closing rule is not
    // printed.
    QCOMPARE(calls.mid(calls.size() - 6),
             (QStringList{"font s6", "text " + Rule, "line", "line", "font footer", "end"}));
    Recorder stream;
    PrintReceipt(stream, r, testStyles());
    QCOMPARE(stream.lines().last(), QString());
    QCOMPARE(stream.lines().at(stream.lines().size() - 2), Rule);
}

// The first footer line decides for the whole footer: when it is empty, the filled lines after it
// are dropped too, and the one rule left is the one above the heading.
void ReceiptPrintoutTest::footerWithAnEmptyFirstLineIsNotPrinted() {
    ReceiptContent r = fullReceipt();
    r.footerLines = {QString(), QStringLiteral("вторая строка"), QStringLiteral("третья")};
    const QStringList calls = print(r);
    QCOMPARE(calls.mid(calls.size() - 5),
             (QStringList{"font s5", "text " + sp(60) + r.heading, "line", "font footer", "end"}));
    QCOMPARE(calls.count("text " + Rule), 1);

    // An empty list must end the printout just as an empty first line does.
    r.footerLines.clear();
    QCOMPARE(print(r).mid(calls.size() - 5), calls.mid(calls.size() - 5));
}

void ReceiptPrintoutTest::footerKeepsItsEmptyMiddleLines() {
    ReceiptContent r = fullReceipt();
    r.footerLines = {QStringLiteral("раз"), QString(), QStringLiteral("два"), QString()};
    Recorder stream;
    PrintReceipt(stream, r, testStyles());
    const QStringList lines = stream.lines();
    // Empty lines after a filled first one keep their 16 spaces, even the last, so four footer
    // lines and the rule make the final five.
    QCOMPARE(lines.mid(lines.size() - 5),
             (QStringList{sp(16) + "раз", sp(16), sp(16) + "два", sp(16), Rule}));
}

void ReceiptPrintoutTest::emptyCellsKeepTheirCaptions() {
    ReceiptContent r;
    r.footerFont = footerFont();
    Recorder stream;
    PrintReceipt(stream, r, testStyles());
    // The firm lines, heading and footer vanish when empty, while the captions stay; the missing
    // number and date leave "№ от г.".
    QCOMPARE(stream.lines(),
             (QStringList{"", sp(32) + "Квитанция №" + " от г.", sp(37) + "Ф.И.О.: ",
                          sp(21) + "Модель телефона: ", sp(44) + "IMEI: ", sp(40) + "№ АКБ: ",
                          sp(25) + "Комплектность: ", sp(9) + "Заявленая неисправность: ",
                          sp(34) + "Подпись мастера____________", "", Rule, ""}));
    QCOMPARE(stream.calls.last(), QStringLiteral("end"));
    QVERIFY(!stream.open);
}

void ReceiptPrintoutTest::decodesTheKitLetters_data() {
    QTest::addColumn<QString>("kit");
    QTest::addColumn<QStringList>("segments");
    QTest::newRow("all three codes") << "ТА;АКБ;Зар" << AllKit;
    QTest::newRow("phone only") << "ТА" << QStringList{"телефон; "};
    QTest::newRow("battery and charger")
        << ";АКБ;Зар" << QStringList{"аккумулятор; ", "зарядное устройство; "};
    QTest::newRow("empty") << "" << QStringList{};
    QTest::newRow("lower case prints nothing") << "та;акб;зар" << QStringList{};
    QTest::newRow("latin look-alikes print nothing") << "TA;AKB;3ap" << QStringList{};
    // One letter per item is enough: З, К and Т alone give all three.
    QTest::newRow("order of the letters does not matter") << "ЗКТ" << AllKit;
    QTest::newRow("a letter twice counts once") << "ТТА" << QStringList{"телефон; "};
}

void ReceiptPrintoutTest::decodesTheKitLetters() {
    QFETCH(QString, kit);
    QFETCH(QStringList, segments);
    ReceiptContent r = fullReceipt();
    r.kit = kit;
    QStringList expected = opening(r);
    expected << "font s4"
             << "text " + sp(53) + r.firmInfo << "line"
             << "text " + sp(53) + r.masterName << "line"
             << "text " + sp(53) + r.masterContacts << "line" << middle(r, segments);
    // Compares only up to the empty line after the first rule; heading and footer do not depend on
    // the kit.
    QCOMPARE(print(r).mid(0, expected.size()), expected);
}

void ReceiptPrintoutTest::passesOnAFailedBegin() {
    Recorder stream;
    stream.beginFailure = QStringLiteral("Printer selected is not valid");
    QVERIFY_THROWS_EXCEPTION(ProgramError, PrintReceipt(stream, fullReceipt(), testStyles()));
    // The error leaves PrintReceipt as a ProgramError, with no text and no "end" sent after the
    // failed "begin".
    QCOMPARE(stream.calls, (QStringList{"font s2", "begin"}));
}

QTEST_MAIN(ReceiptPrintoutTest)
#include "tst_receipt_printout.moc"
