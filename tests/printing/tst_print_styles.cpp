/*
 * Builds the hidden style labels of the receipt or the card on an empty form and reads each style
 * back from that form by its number. The data function supplies one row per style together with a
 * flag for the table it belongs to, and the test makes a fresh form for every row, so no row
 * depends on another. Sizes are compared in points, after the conversion from design pixels.
 */
#include "printing/print_styles.h"

#include <QLabel>
#include <QWidget>
#include <QtTest>

namespace {
// The lists below fill this by position, so the order of the fields matters: swapping `bold` and
// `italic` would still compile.
struct Row {
    int number, points;
    bool bold, italic;
};
} // namespace

// The print styles as the printouts expect them: sizes in points from the 96 px designs.
class PrintStylesTest : public QObject {
    Q_OBJECT
private slots:
    void stylesHaveTheirSizesAndStyles_data();
    void stylesHaveTheirSizesAndStyles();
};

void PrintStylesTest::stylesHaveTheirSizesAndStyles_data() {
    QTest::addColumn<bool>("card");
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("points");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    // Both tables start at 2, and the same number can mean different styles: 4 is 14 pt italic on
    // the receipt but 14 pt bold on the card. That is why the table travels with each row.
    const QList<Row> receipt = {{2, 20, true, false},
                                {3, 16, false, true},
                                {4, 14, false, true},
                                {5, 12, true, false},
                                {6, 12, false, true}};
    const QList<Row> card = {{2, 22, true, false}, {3, 16, false, true}, {4, 14, true, false},
                             {5, 12, true, true},  {6, 12, true, false}, {7, 12, false, true},
                             {8, 16, true, false}};
    for (const Row& r : receipt)
        QTest::addRow("receipt style %d", r.number)
            << false << r.number << r.points << r.bold << r.italic;
    for (const Row& r : card)
        QTest::addRow("card style %d", r.number)
            << true << r.number << r.points << r.bold << r.italic;
}

void PrintStylesTest::stylesHaveTheirSizesAndStyles() {
    QFETCH(bool, card);
    QFETCH(int, number);
    QFETCH(int, points);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QWidget form;
    if (card)
        addPrintStyleLabels(form, CardStyleDesigns);
    else
        addPrintStyleLabels(form, ReceiptStyleDesigns);
    const auto* label = form.findChild<QLabel*>(QStringLiteral("printStyle%1").arg(number));
    // Stops here when the label is missing, before the pointer is used.
    QVERIFY(label);
    QCOMPARE(label->text(), QString::number(number));
    QVERIFY(label->isHidden());
    const PrintFont style = printStyleOf(form, number);
    QCOMPARE(style.font.family(), QStringLiteral("Times New Roman"));
    QCOMPARE(style.font.pointSize(), points);
    QCOMPARE(style.font.bold(), bold);
    QCOMPARE(style.font.italic(), italic);
    QVERIFY(!style.font.underline() && !style.font.strikeOut());
    // Compared with the form's own palette, so the test holds under any colour theme.
    QCOMPARE(style.color, form.palette().color(QPalette::WindowText));
    // Catches a style added to a table without a row here.
    QCOMPARE(form.findChildren<QLabel*>().size(), card ? 7 : 5);
}

QTEST_MAIN(PrintStylesTest)
#include "tst_print_styles.moc"
