#include "platform/colour_value.h"
#include "register/status_painter.h"
#include "tests/register/main_window_fixture.h"

#include <QImage>
#include <QtTest>

using Chosen = std::optional<StatusColours>;
Q_DECLARE_METATYPE(Chosen)

class StatusPainterTest : public QObject {
    Q_OBJECT
private slots:
    void colourByState_data();
    void colourByState();
    void settingsColoursAreTheOnesUsed();
    void renderedRowsShowTheirColours();
    void renderedTextStandsAtTheCellCorner();
    void movingTheBottomOfTheSelectionRepaintsBothRows_data();
    void movingTheBottomOfTheSelectionRepaintsBothRows();
    void writingTheStateRepaintsTheWholeRow_data();
    void writingTheStateRepaintsTheWholeRow();
    void phoneUnderWarrantyIsMarkedInItsNumberCell();
};

namespace {
ColourRecord withFill(quint8 fill) {
    ColourRecord colours;
    colours.rowFill = fill;
    return colours;
}

constexpr quint32 Yellow = 0x00FFFF, Green = 0x008000, Red = 0x0000FF, Border = 0xFF00000B;
const StatusColours Selected{SelectedRowFill, SelectedRowText};
} // namespace

void StatusPainterTest::colourByState_data() {
    QTest::addColumn<int>("fill");
    QTest::addColumn<QString>("issued");
    QTest::addColumn<QString>("ready");
    QTest::addColumn<bool>("bottom");
    QTest::addColumn<Chosen>("expected");
    const auto black = [](quint32 fill) { return Chosen(StatusColours{fill, 0x000000}); };
    QTest::newRow("in repair") << 1 << ""
                               << "-" << false << black(Yellow);
    QTest::newRow("ready") << 1 << ""
                           << "OK" << false << black(Green);
    QTest::newRow("no repair") << 1 << ""
                               << "X" << false << black(Red);
    QTest::newRow("issued after ready") << 1 << "05.02.2026"
                                        << "OK" << false << black(Border);
    QTest::newRow("issued without repair") << 1 << "05.02.2026"
                                           << "X" << false << black(Border);
    QTest::newRow("issued, mark unknown") << 1 << "05.02.2026"
                                          << "?" << false << black(Border);
    QTest::newRow("mark in other case") << 1 << ""
                                        << "ok" << false << Chosen();
    QTest::newRow("empty row") << 1 << ""
                               << "" << false << Chosen();
    QTest::newRow("fill off") << 0 << ""
                              << "-" << false << black(ButtonFaceColour);
    QTest::newRow("fill off, issued") << 0 << "05.02.2026"
                                      << "OK" << false << black(ButtonFaceColour);
    QTest::newRow("fill off, empty row") << 0 << ""
                                         << "" << false << black(ButtonFaceColour);
    QTest::newRow("fill byte 2 paints like off") << 2 << ""
                                                 << "-" << false << black(ButtonFaceColour);
    QTest::newRow("fill byte 255 paints like off") << 255 << ""
                                                   << "OK" << false << black(ButtonFaceColour);
    QTest::newRow("bottom selected row") << 1 << ""
                                         << "-" << true << Chosen(Selected);
    QTest::newRow("bottom selected issued row") << 1 << "05.02.2026"
                                                << "OK" << true << Chosen(Selected);
    QTest::newRow("bottom selected empty row") << 1 << ""
                                               << "" << true << Chosen(Selected);
    QTest::newRow("bottom selected, fill off") << 0 << ""
                                               << "-" << true << Chosen(Selected);
}

void StatusPainterTest::colourByState() {
    QFETCH(int, fill);
    QFETCH(QString, issued);
    QFETCH(QString, ready);
    QFETCH(bool, bottom);
    QFETCH(Chosen, expected);
    QCOMPARE(statusColours(withFill(quint8(fill)), issued, ready, bottom), expected);
}

void StatusPainterTest::settingsColoursAreTheOnesUsed() {
    ColourRecord colours;
    colours.inRepair = 0x010203;
    colours.ready = 0x040506;
    colours.noRepair = 0x070809;
    colours.issued = 0x0A0B0C;
    QCOMPARE(statusColours(colours, {}, "-", false)->fill, 0x010203u);
    QCOMPARE(statusColours(colours, {}, "OK", false)->fill, 0x040506u);
    QCOMPARE(statusColours(colours, {}, "X", false)->fill, 0x070809u);
    QCOMPARE(statusColours(colours, "01.01.2026", "-", false)->fill, 0x0A0B0Cu);
}

void StatusPainterTest::renderedRowsShowTheirColours() {
    MainWindowFixture f;
    f.addReceipt({}, QStringLiteral("-"));  // row 1: yellow
    f.addReceipt({}, QStringLiteral("OK")); // row 2: green
    f.addReceipt({}, QStringLiteral("?"));  // row 3: unknown state
    f.addReceipt({}, QStringLiteral("X"));  // row 4: red, the bottom of the selection
    ReceiptGrid& grid = f.form->grid();
    f.form->resize(1046, 710);
    grid.selectGridRow(3);
    grid.selectionModel()->select(grid.model()->index(3, 0),
                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QCOMPARE(grid.selectionBottom(), 4);
    const QImage image = grid.viewport()->grab().toImage();
    // A point inside column 1 (137 px wide), below the text of each row.
    const auto pixelOfRow = [&](int row) {
        const QRect cell = grid.visualRect(grid.model()->index(row - 1, ColClient));
        return image.pixelColor(cell.right() - 3, cell.bottom() - 2);
    };
    QCOMPARE(pixelOfRow(1), QColor(255, 255, 0));
    QCOMPARE(pixelOfRow(2), QColor(0, 128, 0));
    // A selected row without a known state keeps the default painting's highlight.
    QCOMPARE(pixelOfRow(3), grid.palette().color(QPalette::Inactive, QPalette::Highlight));
    QCOMPARE(pixelOfRow(4), QColor(0, 0, 255));
    QVERIFY(f.noWindowLeftOpen());
}

void StatusPainterTest::renderedTextStandsAtTheCellCorner() {
    MainWindowFixture f;
    f.addReceipt(QStringLiteral("ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ"),
                 QStringLiteral("-"));
    f.addReceipt({}, QStringLiteral("-"));
    ReceiptGrid& grid = f.form->grid();
    grid.selectGridRow(2);
    const QImage image = grid.viewport()->grab().toImage();
    const QRect cell = grid.visualRect(grid.model()->index(0, ColClient));
    const QColor yellow(255, 255, 0);
    // Black text begins in the cell's first pixel column and runs to its right edge, where
    // it is cut: the next cell keeps its own fill beside it.
    const auto hasInk = [&](int x) {
        for (int y = cell.top(); y < cell.bottom(); ++y)
            if (image.pixelColor(x, y) != yellow && image.pixelColor(x, y).value() < 128)
                return true;
        return false;
    };
    bool inkNearLeft = false;
    for (int x = cell.left(); x < cell.left() + 3; ++x)
        inkNearLeft = inkNearLeft || hasInk(x);
    QVERIFY(inkNearLeft);
    QVERIFY(hasInk(cell.right() - 1));
    const QRect next = grid.visualRect(grid.model()->index(0, ColPhone));
    QCOMPARE(image.pixelColor(next.left() + 30, next.bottom() - 2), yellow);
}

// The mark sits in the number cell's bottom right corner, below the number, in the row's text
// colour; the rest of the cell keeps the row's state colour.
void StatusPainterTest::phoneUnderWarrantyIsMarkedInItsNumberCell() {
    MainWindowFixture f; // today is 22.12.2026
    // One month each: through 22.01.2027, through 21.12.2026, and a receipt still in repair.
    f.addReceipt({}, QStringLiteral("OK"), QStringLiteral("22.12.2026")); // row 1
    f.addReceipt({}, QStringLiteral("OK"), QStringLiteral("21.11.2026")); // row 2: ended
    f.addReceipt({}, QStringLiteral("OK"), QStringLiteral("22.12.2026")); // row 3: selected
    f.addReceipt({}, QStringLiteral("-"));                                // row 4: in repair
    for (const int row : {1, 2, 3, 4})
        f.form->setCell(ColWarranty, row, QStringLiteral("1 месяц"));
    ReceiptGrid& grid = f.form->grid();
    f.form->resize(1046, 730);
    grid.selectGridRow(3);
    const auto pixels = [&](int row) {
        const QImage image = grid.viewport()->grab().toImage();
        const QRect cell = grid.visualRect(grid.model()->index(row - 1, ColReceiptNo));
        return std::pair{image.pixelColor(cell.right() - 1, cell.bottom() - 1),
                         image.pixelColor(cell.left() + 20, cell.bottom() - 1)};
    };
    const auto [markOn1, fillOf1] = pixels(1);
    QCOMPARE(markOn1, QColor(Qt::black));
    QVERIFY(fillOf1 != QColor(Qt::black));
    const auto [cornerOf2, fillOf2] = pixels(2);
    QCOMPARE(cornerOf2, fillOf2); // ended on 21.12.2026: no mark
    QCOMPARE(fillOf2, fillOf1);   // both in the issued colour
    const auto [markOn3, fillOf3] = pixels(3);
    QCOMPARE(markOn3, QColor(Qt::white));
    QCOMPARE(fillOf3, QColor(0, 0, 255));
    const auto [cornerOf4, fillOf4] = pixels(4);
    QCOMPARE(cornerOf4, QColor(255, 255, 0)); // not issued: no warranty, no mark
    QCOMPARE(fillOf4, QColor(255, 255, 0));

    // The period written later marks the row at once; the receipt's end date passing unmarks it.
    f.form->setCell(ColWarranty, 2, QStringLiteral("3 месяца"));
    QCOMPARE(pixels(2).first, QColor(Qt::black));
    f.clock.set(QDateTime(QDate(2027, 1, 23), QTime(0, 0, 1)));
    QTRY_COMPARE(pixels(1).first, pixels(1).second);
}

namespace {
// Collects what the grid's cells repaint, as the screen would get it.
class PaintedRegion : public QObject {
public:
    explicit PaintedRegion(QWidget& cells) { cells.installEventFilter(this); }
    QRegion region;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            region += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};
} // namespace

void StatusPainterTest::movingTheBottomOfTheSelectionRepaintsBothRows_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("oldBottom");
    QTest::addColumn<int>("newBottom");
    // Rows 2..3 are selected, row 3 blue; Shift+Down makes row 4 the bottom, Shift+Up row 2.
    QTest::newRow("extended down") << int(Qt::Key_Down) << 3 << 4;
    QTest::newRow("shrunk up") << int(Qt::Key_Up) << 3 << 2;
}

// Only the bottom row of a selection is blue, so when the bottom moves within the selection
// the row that was blue must be painted again in its state colour, and the new bottom in
// blue, although neither row joined or left the selection.
void StatusPainterTest::movingTheBottomOfTheSelectionRepaintsBothRows() {
    QFETCH(int, key);
    QFETCH(int, oldBottom);
    QFETCH(int, newBottom);
    MainWindowFixture f;
    for (int i = 0; i < 5; ++i)
        f.addReceipt({}, QStringLiteral("-"));
    QVERIFY(f.showActive());
    ReceiptGrid& grid = f.form->grid();
    grid.setFocus();
    grid.selectGridRow(2);
    QTest::keyClick(&grid, Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(grid.selectionBottom(), oldBottom);
    QTest::qWait(50);
    PaintedRegion painted(*grid.viewport());
    QTest::keyClick(&grid, Qt::Key(key), Qt::ShiftModifier);
    QCOMPARE(grid.selectionBottom(), newBottom);
    QTRY_VERIFY(!painted.region.isEmpty());
    QTest::qWait(50);
    for (const int row : {oldBottom, newBottom})
        for (const int column : {int(ColReceiptNo), int(ColClient), int(ColModel)}) {
            const QRect cell = grid.visualRect(grid.model()->index(row - 1, column));
            QVERIFY2(painted.region.contains(cell),
                     qPrintable(QStringLiteral("row %1 column %2").arg(row).arg(column)));
        }
    f.form->close();
    QVERIFY(f.noWindowLeftOpen());
}

void StatusPainterTest::writingTheStateRepaintsTheWholeRow_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::newRow("issued") << int(ColIssued) << "22.12.2026";
    QTest::newRow("ready") << int(ColReady) << "OK";
}

// The colour of every cell of a row follows the row's issue date and readiness mark, so a
// change of either (the edit and issue dialog writes them) repaints the whole row, not the
// one cell written.
void StatusPainterTest::writingTheStateRepaintsTheWholeRow() {
    QFETCH(int, column);
    QFETCH(QString, text);
    MainWindowFixture f;
    for (int i = 0; i < 3; ++i)
        f.addReceipt({}, QStringLiteral("-"));
    QVERIFY(f.showActive());
    ReceiptGrid& grid = f.form->grid();
    grid.selectGridRow(3);
    QTest::qWait(50);
    PaintedRegion painted(*grid.viewport());
    f.form->setCell(column, 2, text);
    QTRY_VERIFY(!painted.region.isEmpty());
    QTest::qWait(50);
    for (const int other : {int(ColReceiptNo), int(ColClient), int(ColEstimate)}) {
        const QRect cell = grid.visualRect(grid.model()->index(1, other));
        QVERIFY2(painted.region.contains(cell), qPrintable(QStringLiteral("column %1").arg(other)));
    }
    f.form->close();
    QVERIFY(f.noWindowLeftOpen());
}

QTEST_MAIN(StatusPainterTest)
#include "tst_status_painter.moc"
