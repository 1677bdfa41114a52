/*
 * Checks the translation between 32-bit colour values and QColor. Plain values are converted both
 * ways; values with 0xFF in the top byte name a system colour by index and are resolved through
 * the application palette, a fixed colour or black. The palette test replaces application-wide
 * state and has to put it back.
 */
#include "platform/colour_value.h"

#include <QApplication>
#include <QPalette>
#include <QtTest>

class ColourValueTest : public QObject {
    Q_OBJECT
private slots:
    void plainValuesHaveRedInTheLowByte_data();
    void plainValuesHaveRedInTheLowByte();
    void systemColoursFollowThePalette_data();
    void systemColoursFollowThePalette();
    void systemColoursWithoutACounterpartTakeWindowsValues();
    void unknownSystemIndexIsBlack();
};

void ColourValueTest::plainValuesHaveRedInTheLowByte_data() {
    QTest::addColumn<quint32>("value");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("green") << quint32(0x008000) << QColor(0, 128, 0);
    QTest::newRow("red") << quint32(0x0000FF) << QColor(255, 0, 0);
    QTest::newRow("yellow") << quint32(0x00FFFF) << QColor(255, 255, 0);
    QTest::newRow("blue") << quint32(0xFF0000) << QColor(0, 0, 255);
    // Three different bytes expose a swapped order: in 0x123456 the low byte 0x56 is red, 0x34 is
    // green and the high one, 0x12, is blue.
    QTest::newRow("mixed") << quint32(0x123456) << QColor(0x56, 0x34, 0x12);
}

void ColourValueTest::plainValuesHaveRedInTheLowByte() {
    QFETCH(quint32, value);
    QFETCH(QColor, colour);
    QCOMPARE(colourFromValue(value), colour);
    QCOMPARE(valueFromColour(colour), value);
}

void ColourValueTest::systemColoursFollowThePalette_data() {
    QTest::addColumn<quint32>("value");
    QTest::addColumn<int>("role");
    QTest::newRow("button face") << quint32(0xFF00000F) << int(QPalette::Button);
    // Index 8 is read from the Text role, not from WindowText, which is a separate role in
    // QPalette.
    QTest::newRow("window text") << quint32(0xFF000008) << int(QPalette::Text);
    QTest::newRow("highlight") << quint32(0xFF00000D) << int(QPalette::Highlight);
}

void ColourValueTest::systemColoursFollowThePalette() {
    QFETCH(quint32, value);
    QFETCH(int, role);
    // A palette that differs from every built-in one, so a hard-coded value cannot pass.
    const QPalette saved = QApplication::palette();
    QPalette odd = saved;
    // Just the Active group is changed, so the mapping must read that group to find the new
    // colour.
    odd.setColor(QPalette::Active, QPalette::ColorRole(role), QColor(1, 2, 3));
    QApplication::setPalette(odd);
    const QColor mapped = colourFromValue(value);
    // The palette goes back before the comparison because a failing QCOMPARE returns from the
    // function at once, and the odd palette would then leak into the following tests.
    QApplication::setPalette(saved);
    QCOMPARE(mapped, QColor(1, 2, 3));
}

void ColourValueTest::systemColoursWithoutACounterpartTakeWindowsValues() {
    // The default colour of issued receipts: the inactive window border.
    QCOMPARE(colourFromValue(0xFF00000B), QColor(244, 247, 252));
}

void ColourValueTest::unknownSystemIndexIsBlack() {
    // An index with no known meaning still gives a valid, opaque colour instead of an invalid
    // QColor.
    QCOMPARE(colourFromValue(0xFF0000FE), QColor(Qt::black));
}

// A full QApplication is needed here, since the palette is read and set through it.
QTEST_MAIN(ColourValueTest)
#include "tst_colour_value.moc"
