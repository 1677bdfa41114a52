/*
 * Drives the general settings dialog as a user would and checks what reaches the main window's
 * settings, the currency label and the files in the working directory. Each test builds its own
 * Fixture, so it starts from default colours and shares nothing with the next. Most tests go
 * through Fixture::open(), which sets the modal callback, opens the dialog, runs the test's steps
 * while it is shown and returns the result. Colour choices are queued in the recorder beforehand
 * and used up in the order of the clicks. Colours are compared as numbers with red in the lowest
 * byte.
 */
#include "platform/colour_value.h"
#include "register/main_window.h"
#include "register/receipt_columns.h"
#include "register/receipt_grid.h"
#include "settings/general_settings.h"
#include "tests/support/fake_clock.h"
#include "tests/support/recording_dialogs.h"
#include "tests/support/tab_order.h"
#include "tests/support/work_dir.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

// The general settings dialog over a main window in an empty working directory; the
// dialog runs modally through the seam, and each test acts inside it.
class GeneralSettingsTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void dialogIsDesigned();
    void openingShowsTheSettings_data();
    void openingShowsTheSettings();
    void fillSwitchEnablesTheColours();
    void swatchOpensTheColourDialog();
    void okAppliesEverything();
    void okKeepsSystemColoursAsTheyWere();
    void okShowsTheNewColoursAtOnce();
    void okStoresTheCurrencyOnlyWithReceipts_data();
    void okStoresTheCurrencyOnlyWithReceipts();
    void colourFileFailureKeepsTheDialogOpen();
    void cancelAppliesNothing();
    void currencyBoxTakesAtMost50Characters();
    void tabWalksTheBoxesTopToBottom();
};

namespace {
// Members are built in the order they are declared, so the working directory and the recorder
// exist before the main window, and the main window before the dialog that refers to it.
// Destruction runs the other way, so the dialog goes before its main window. Keep this order when
// adding members.
struct Fixture {
    WorkDir dir;
    RecordingDialogs ui;
    FakeClock clock;
    MainWindow main;
    QLabel currencyLabel; // stands for the new receipt dialog's currency word
    GeneralSettingsDialog form{main, &main};
    Fixture() {
        main.attached.currencyLabel = &currencyLabel;
        // Drops whatever was recorded while the windows were built, so a test can compare the
        // whole call list with just its own calls.
        ui.calls.clear();
    }
    // Opens the dialog and runs `inside` while it is shown; returns the dialog's result.
    int open(const std::function<void(GeneralSettingsDialog&)>& inside) {
        ui.onModal = [&](QDialog& dialog) {
            inside(form);
            return dialog.result();
        };
        form.openFromMainWindow();
        // The callback holds `inside` by reference, and that parameter is gone once open()
        // returns. Clearing it also lets a test call openFromMainWindow() later without running
        // old steps.
        ui.onModal = nullptr;
        return form.result();
    }
};
} // namespace

// QtTest calls this after each test function and each data row. The test's Fixture is a local and
// already destroyed by then, so a widget still visible here was left behind; the failure message
// gives its object name.
void GeneralSettingsTest::cleanup() {
    for (QWidget* w : QApplication::topLevelWidgets())
        QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
}

void GeneralSettingsTest::dialogIsDesigned() {
    Fixture f;
    GeneralSettingsDialog& d = f.form;
    QCOMPARE(d.windowTitle(), QStringLiteral("Общее настройки"));
    // 310 x 380 outside: the frame and title bar of the system's style (8 and 34 pixels,
    // as for the other settings windows) come off the inside; every control stays in it.
    QCOMPARE(d.size(), QSize(302, 346));
    // geometry() is relative to the parent, so only direct children can be compared with the
    // dialog's own rect. The swatches sit in the group box and have coordinates relative to that.
    for (QWidget* control : d.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        QVERIFY2(d.rect().contains(control->geometry()), qPrintable(control->objectName()));
    QCOMPARE(d.font().pixelSize(), 11);
    QCOMPARE(d.currencyLabel->text(), QStringLiteral("Валюта"));
    QCOMPARE(d.currencyLabel->buddy(), d.currencyEdit);
    QCOMPARE(d.currencyEdit->width(), 65);
    QCOMPARE(d.rowFillCheck->text(), QStringLiteral("Заливка строк в таблице"));
    QCOMPARE(d.coloursGroup->title(), QStringLiteral("Цвета"));
    const QStringList captions = {"Телефон на ремонте", "Телефон готов, но не выдан",
                                  "Телефон без ремонта", "Телефон выдан"};
    const QList<QLabel*> labels = {d.inRepairLabel, d.readyLabel, d.noRepairLabel, d.issuedLabel};
    const QList<ColourSwatch*> swatches = {d.inRepairSwatch, d.readySwatch, d.noRepairSwatch,
                                           d.issuedSwatch};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(labels[i]->text(), captions[i]);
        QCOMPARE(labels[i]->buddy(), swatches[i]);
        QCOMPARE(swatches[i]->parentWidget(), d.coloursGroup);
        QCOMPARE(swatches[i]->size(), QSize(25, 25));
        QCOMPARE(swatches[i]->cursor().shape(), Qt::PointingHandCursor);
        QVERIFY(swatches[i]->isReadOnly());
        QVERIFY(swatches[i]->text().isEmpty());
        QVERIFY(labels[i]->x() < swatches[i]->x());
        // The first swatch has none above it; testing i == 0 first keeps the index from reaching
        // -1.
        QVERIFY(i == 0 || swatches[i]->y() > swatches[i - 1]->y());
    }
    QVERIFY(d.currencyEdit->y() < d.rowFillCheck->y() && d.rowFillCheck->y() < d.coloursGroup->y());
    QVERIFY(d.coloursGroup->geometry().bottom() < d.okButton->y());
    QCOMPARE(d.okButton->text(), QStringLiteral("\u041e\u043a")); // Cyrillic О and к
    QCOMPARE(d.cancelButton->text(), QStringLiteral("Отмена"));
    for (QPushButton* b : {d.okButton, d.cancelButton}) {
        QCOMPARE(b->font().family(), QStringLiteral("Times New Roman"));
        QCOMPARE(b->font().pixelSize(), 19);
        QVERIFY(b->font().bold() && b->font().italic());
        QVERIFY(!b->icon().isNull());
        QCOMPARE(b->iconSize(), QSize(24, 24));
    }
    // The main window keeps a pointer to this very box, which is how saveRegister() finds the
    // typed currency in cancelAppliesNothing().
    QCOMPARE(f.main.attached.currencyField, d.currencyEdit);
}

void GeneralSettingsTest::openingShowsTheSettings_data() {
    QTest::addColumn<int>("fill");
    QTest::addColumn<bool>("ticked");
    QTest::newRow("fill on") << 1 << true;
    QTest::newRow("fill off") << 0 << false;
    // Shows that the tick is not a plain non-zero test: of the bytes tried here, 1 ticks the box,
    // while 0 and 2 leave it clear.
    QTest::newRow("fill byte 2") << 2 << false;
}

void GeneralSettingsTest::openingShowsTheSettings() {
    QFETCH(int, fill);
    QFETCH(bool, ticked);
    Fixture f;
    f.main.colours.rowFill = quint8(fill);
    f.main.colours.inRepair = 0x112233;
    f.form.currencyEdit->setText(QStringLiteral("грн"));
    // The state is copied out and compared after the run. A failed QCOMPARE inside the lambda
    // would return from the lambda alone, skip the Cancel click and let the test carry on.
    bool checked = false, groupEnabled = false, swatchEnabled = false;
    QList<quint32> shown;
    QColor firstBackground;
    f.open([&](GeneralSettingsDialog& d) {
        checked = d.rowFillCheck->isChecked();
        groupEnabled = d.coloursGroup->isEnabled();
        // Qt disables the children of a disabled group box, so this swatch follows the group
        // without a switch of its own.
        swatchEnabled = d.issuedSwatch->isEnabled();
        shown = {d.inRepairSwatch->value(), d.readySwatch->value(), d.noRepairSwatch->value(),
                 d.issuedSwatch->value()};
        firstBackground = d.inRepairSwatch->palette().color(QPalette::Base);
        d.cancelButton->click();
    });
    QCOMPARE(f.ui.calls, QStringList{QStringLiteral("modal: GeneralSettingsDialog")});
    QCOMPARE(checked, ticked);
    QCOMPARE(groupEnabled, ticked);
    QCOMPARE(swatchEnabled, ticked);
    // The first value was set above; the other three are the defaults the main window starts with
    // in an empty directory.
    QCOMPARE(shown, (QList<quint32>{0x112233, 0x008000, 0x0000FF, 0xFF00000B}));
    // The lowest byte is red: 0x112233 splits into blue 0x11, green 0x22 and red 0x33.
    QCOMPARE(firstBackground, QColor(0x33, 0x22, 0x11));
    QCOMPARE(f.form.currencyEdit->text(), QStringLiteral("грн")); // the box is not refilled
}

void GeneralSettingsTest::fillSwitchEnablesTheColours() {
    Fixture f;
    f.open([](GeneralSettingsDialog& d) {
        // The default fill byte is 1, so the box starts ticked: the first click clears it and the
        // second ticks it again.
        QTest::mouseClick(d.rowFillCheck, Qt::LeftButton);
        QVERIFY(!d.coloursGroup->isEnabled());
        QVERIFY(!d.readySwatch->isEnabled());
        QTest::mouseClick(d.rowFillCheck, Qt::LeftButton);
        QVERIFY(d.coloursGroup->isEnabled());
        QVERIFY(d.readySwatch->isEnabled());
        d.cancelButton->click();
    });
}

void GeneralSettingsTest::swatchOpensTheColourDialog() {
    Fixture f;
    // One answer for each dialog opened below, in order; the empty optional stands for the user
    // cancelling.
    f.ui.colourAnswers.append(QList<std::optional<QColor>>{
        QColor(10, 20, 30), std::optional<QColor>(), QColor(40, 50, 60)});
    QList<bool> focusOnCurrency;
    f.open([&](GeneralSettingsDialog& d) {
        d.show();
        // hasFocus() is true only in the active window, so the focus checks below need the dialog
        // activated first.
        QApplication::setActiveWindow(&d);
        QVERIFY(QTest::qWaitForWindowActive(&d));
        // Puts the focus on the swatch beforehand, so finding it on the currency box afterwards
        // proves that handling the click moved it.
        d.readySwatch->setFocus();
        QTest::mouseClick(d.readySwatch, Qt::LeftButton);
        focusOnCurrency << d.currencyEdit->hasFocus();
        // QColor(10, 20, 30) is 0A, 14, 1E in hex, which gives the value 0x1E140A.
        QCOMPARE(d.readySwatch->value(), valueFromColour(QColor(10, 20, 30)));
        QTest::mouseClick(d.noRepairSwatch, Qt::LeftButton); // cancelled
        // A cancelled choice leaves the swatch at its default value.
        QCOMPARE(d.noRepairSwatch->value(), 0x0000FFu);
        QTest::mouseClick(d.inRepairSwatch, Qt::LeftButton);
        QCOMPARE(d.inRepairSwatch->value(), valueFromColour(QColor(40, 50, 60)));
        QCOMPARE(d.inRepairSwatch->palette().color(QPalette::Base), QColor(40, 50, 60));
        focusOnCurrency << d.currencyEdit->hasFocus();
        d.cancelButton->click();
    });
    // Black first, then the last colour confirmed, never the swatch's own.
    QCOMPARE(f.ui.colourInitials,
             (QList<QColor>{Qt::black, QColor(10, 20, 30), QColor(10, 20, 30)}));
    QCOMPARE(focusOnCurrency, (QList<bool>{true, true}));
    // "Отмена": nothing of it reached the settings.
    QCOMPARE(f.main.colours, ColourRecord{});
}

void GeneralSettingsTest::okAppliesEverything() {
    Fixture f;
    // The answers go to the swatches in the order they are clicked below: in repair, ready, no
    // repair, issued.
    f.ui.colourAnswers.append(QList<std::optional<QColor>>{QColor(1, 2, 3), QColor(4, 5, 6),
                                                           QColor(7, 8, 9), QColor(10, 11, 12)});
    const int result = f.open([](GeneralSettingsDialog& d) {
        d.currencyEdit->setText(QStringLiteral("руб."));
        QTest::mouseClick(d.inRepairSwatch, Qt::LeftButton);
        QTest::mouseClick(d.readySwatch, Qt::LeftButton);
        QTest::mouseClick(d.noRepairSwatch, Qt::LeftButton);
        QTest::mouseClick(d.issuedSwatch, Qt::LeftButton);
        // The fill box has to be clicked after the swatches: clearing it disables them, and a
        // disabled widget ignores mouse clicks.
        QTest::mouseClick(d.rowFillCheck, Qt::LeftButton);
        QTest::mouseClick(d.okButton, Qt::LeftButton);
    });
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(f.currencyLabel.text(), QStringLiteral("руб."));
    QCOMPARE(f.main.colours.rowFill, quint8(0));
    // Red 1, green 2 and blue 3 make 0x030201, since red is the lowest byte.
    QCOMPARE(f.main.colours.inRepair, 0x030201u);
    QCOMPARE(f.main.colours.ready, 0x060504u);
    QCOMPARE(f.main.colours.noRepair, 0x090807u);
    QCOMPARE(f.main.colours.issued, 0x0C0B0Au);
    QVERIFY(f.ui.errors().isEmpty());
    // The colour file, in its own order: ready, no repair, in repair, issued, fill.
    QCOMPARE(f.dir.read(QStringLiteral("color.dat")), QByteArray::fromHex("04050600"
                                                                          "07080900"
                                                                          "01020300"
                                                                          "0a0b0c00"
                                                                          "00"
                                                                          "000000"));
}

void GeneralSettingsTest::okStoresTheCurrencyOnlyWithReceipts_data() {
    QTest::addColumn<bool>("withReceipt");
    QTest::newRow("one receipt") << true;
    QTest::newRow("no receipt") << false;
}

void GeneralSettingsTest::okStoresTheCurrencyOnlyWithReceipts() {
    QFETCH(bool, withReceipt);
    Fixture f;
    // Differs from the text typed below, so the row without receipts can tell an untouched value
    // from a stored one.
    f.main.Currency = QStringLiteral("грн.");
    if (withReceipt) {
        // The cell alone does not make a receipt: RecordCount is set by hand as well, and it has
        // to match the filled rows.
        f.main.setCell(ColReceiptNo, 1, QStringLiteral("1"));
        f.main.RecordCount = 1;
        f.main.refreshGrid();
    }
    f.open([](GeneralSettingsDialog& d) {
        d.currencyEdit->setText(QStringLiteral("руб."));
        d.okButton->click();
    });
    QCOMPARE(f.main.Currency, withReceipt ? QStringLiteral("руб.") : QStringLiteral("грн."));
    // The label takes the new currency in both rows; only Currency and the register file depend on
    // there being a receipt.
    QCOMPARE(f.currencyLabel.text(), QStringLiteral("руб."));
    // Without receipts the register is not written, and reading base.dat gives no bytes.
    QCOMPARE(f.dir.read(QStringLiteral("base.dat")).size(), withReceipt ? 1128 : 0);
}

void GeneralSettingsTest::colourFileFailureKeepsTheDialogOpen() {
    Fixture f;
    // A directory holding the file's name makes the write fail without touching permissions.
    QVERIFY(QDir(f.dir.path()).mkdir(QStringLiteral("color.dat"))); // cannot be replaced
    bool stillOpen = false;
    f.open([&](GeneralSettingsDialog& d) {
        QTest::mouseClick(d.rowFillCheck, Qt::LeftButton);
        d.okButton->click();
        // Has to be read between the two clicks, because Cancel closes the dialog and would hide
        // whether OK had left it open.
        stillOpen = d.isVisible() && d.result() != QDialog::Accepted;
        d.cancelButton->click();
    });
    QVERIFY(stillOpen);
    QCOMPARE(f.ui.errors().size(), 1);
    QVERIFY(f.ui.errors().first().endsWith(QLatin1Char('.')));
    // Cancelling after the failed write does not roll the settings back: the cleared fill stays in
    // memory.
    QCOMPARE(f.main.colours.rowFill, quint8(0)); // applied before the file was written
}

void GeneralSettingsTest::okKeepsSystemColoursAsTheyWere() {
    Fixture f;
    f.main.colours.ready = 0xFF00000F; // button face
    // OK is pressed with no swatch touched. A picked colour has a zero top byte, as in 0x030201,
    // so a swatch that passed its value through QColor would lose the 0xFF that marks a system
    // colour.
    f.open([](GeneralSettingsDialog& d) { d.okButton->click(); });
    QCOMPARE(f.main.colours.issued, 0xFF00000Bu);
    QCOMPARE(f.main.colours.ready, 0xFF00000Fu);
    QCOMPARE(f.main.colours.rowFill, quint8(1));
}

// What the screen shows of a grid row: the colour in its cell's bottom right corner, where no
// letter reaches, read from the window's back buffer rather than painted anew.
static QColor shownRowColour(MainWindow& main, int gridRow) {
    ReceiptGrid& grid = main.grid();
    // gridRow counts from 1 and the model's rows from 0, so grid row 2 is model row 1.
    const QRect cell = grid.visualRect(main.table().index(gridRow - 1, 0));
    // Three pixels in from the corner keeps clear of the cell's edge. The point is then mapped to
    // the main window, because that is the window grabbed below.
    const QPoint corner = grid.viewport()->mapTo(&main, cell.bottomRight() - QPoint(3, 3));
    const QImage shown = main.screen()->grabWindow(main.winId()).toImage();
    // The grabbed image is in device pixels: at a ratio of 2, the point (100, 50) is found at
    // (200, 100).
    return shown.pixelColor(corner * shown.devicePixelRatio());
}

void GeneralSettingsTest::okShowsTheNewColoursAtOnce() {
    Fixture f;
    // Two phones in repair; the first row is the selection's bottom and stays blue.
    for (int row = 1; row <= 2; ++row) {
        f.main.setCell(ColReceiptNo, row, QString::number(row));
        f.main.setCell(ColReady, row, QStringLiteral("-"));
    }
    f.main.RecordCount = 2;
    f.main.refreshGrid();
    f.main.show();
    // The window has to be on screen before its pixels can be read.
    QVERIFY(QTest::qWaitForWindowExposed(&f.main));
    // Painting happens later, from the event loop, so the colour is polled for. Yellow is the
    // default in-repair value, 0x00FFFF.
    QTRY_COMPARE(shownRowColour(f.main, 2), QColor(Qt::yellow));
    // "Ок" itself must bring the colours to the grid: the main window coming to the front
    // again when the dialog closes repaints it on some systems only, so the dialog's step
    // runs here with the main window staying in front all along.
    f.form.openFromMainWindow(); // no modal run: the swatches are filled, nothing is shown
    f.form.inRepairSwatch->setValue(valueFromColour(QColor(0, 0, 200)));
    f.form.okButton->click();
    // The setting changes within the click itself and can be compared straight away; the grid's
    // repaint below has to be waited for.
    QCOMPARE(f.main.colours.inRepair, valueFromColour(QColor(0, 0, 200)));
    QTRY_COMPARE(shownRowColour(f.main, 2), QColor(0, 0, 200));
    f.main.hide();
}

void GeneralSettingsTest::cancelAppliesNothing() {
    Fixture f;
    f.currencyLabel.setText(QStringLiteral("грн"));
    f.ui.colourAnswers.append(QList<std::optional<QColor>>{QColor(1, 2, 3)});
    const int result = f.open([](GeneralSettingsDialog& d) {
        d.currencyEdit->setText(QStringLiteral("руб."));
        QTest::mouseClick(d.inRepairSwatch, Qt::LeftButton);
        QTest::mouseClick(d.rowFillCheck, Qt::LeftButton);
        d.cancelButton->click();
    });
    QCOMPARE(result, int(QDialog::Rejected));
    // Comparing the whole record with a default one covers the picked colour and the cleared fill
    // box together.
    QCOMPARE(f.main.colours, ColourRecord{});
    QCOMPARE(f.currencyLabel.text(), QStringLiteral("грн"));
    QVERIFY(!f.dir.exists(QStringLiteral("color.dat")));
    // The box keeps what was typed: the next register save, by whatever operation, takes
    // the currency from there.
    QCOMPARE(f.form.currencyEdit->text(), QStringLiteral("руб."));
    // Sets a value other than the typed one, so the check after the save shows that saveRegister()
    // replaced it with the box's text.
    f.main.Currency = QStringLiteral("грн");
    f.main.setCell(ColReceiptNo, 1, QStringLiteral("1"));
    f.main.RecordCount = 1;
    f.main.saveRegister();
    QCOMPARE(f.main.Currency, QStringLiteral("руб."));
    // And the next opening starts from the settings again.
    bool ticked = false;
    quint32 first = 0;
    f.open([&](GeneralSettingsDialog& d) {
        ticked = d.rowFillCheck->isChecked();
        first = d.inRepairSwatch->value();
        d.cancelButton->click();
    });
    QVERIFY(ticked);
    // The swatch shows the default yellow again, not the 0x030201 picked before the cancel.
    QCOMPARE(first, 0x00FFFFu);
}

void GeneralSettingsTest::currencyBoxTakesAtMost50Characters() {
    Fixture f;
    const QString fifty = QString(50, QChar(u'ж'));
    f.form.currencyEdit->setText(fifty);
    f.form.show();
    f.form.currencyEdit->setFocus();
    // Moves the cursor to the end with nothing selected; a typed letter would replace a selection
    // and so would not test the limit.
    f.form.currencyEdit->end(false);
    // The letter travels as the event's text, since the key code alone does not say which
    // character was typed.
    QTest::sendKeyEvent(QTest::Click, f.form.currencyEdit, Qt::Key_unknown, QStringLiteral("ж"),
                        Qt::NoModifier);
    QCOMPARE(f.form.currencyEdit->text(), fifty);
    // The limit holds for text set by code too: 53 characters are cut to the first 50.
    f.form.currencyEdit->setText(fifty + QStringLiteral("руб"));
    QCOMPARE(f.form.currencyEdit->text(), fifty);
    f.form.hide();
}

void GeneralSettingsTest::tabWalksTheBoxesTopToBottom() {
    Fixture f;
    GeneralSettingsDialog& d = f.form;
    // The swatches are read-only but still take their turn, between the fill box that enables them
    // and the two buttons.
    QCOMPARE(tabOrder(d),
             (QList<QWidget*>{d.currencyEdit, d.rowFillCheck, d.inRepairSwatch, d.readySwatch,
                              d.noRepairSwatch, d.issuedSwatch, d.okButton, d.cancelButton}));
}

QTEST_MAIN(GeneralSettingsTest)
#include "tst_general_settings.moc"
