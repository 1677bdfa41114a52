#include "platform/font_colour_dialog.h"
#include "platform/fonts.h"
#include "tests/support/wine.h"

#include <QColorDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

// The master chooses a text's font and colour in one dialog: both must come back as chosen, and
// a font change alone must not lose the colour the text already has.
class FontColourDialogTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        if (runningUnderWine())
            QSKIP(WineFontDialogCrash);
        installFontSubstitutes();
    }
    void startsFromTheTextsFontAndColour();
    void keepsTheColourWhenOnlyTheFontChanges();
    void colourButtonChoosesTheColour();
    void designFacesKeepTheirNames_data();
    void designFacesKeepTheirNames();
    void faceFieldNamesTheDesignFaceWheneverItsStandInIsChosen();
    void cleanup() { QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty() || noneVisible()); }

private:
    static bool noneVisible() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                return false;
        return true;
    }
};

void FontColourDialogTest::startsFromTheTextsFontAndColour() {
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPixelSize(20);
    font.setBold(true);
    FontColourDialog dialog(font, QColor(0x00, 0x00, 0x80));
    QCOMPARE(dialog.selectedFont().family(), QStringLiteral("Liberation Serif"));
    QVERIFY(dialog.selectedFont().bold());
    QCOMPARE(dialog.selectedColor(), QColor(0x00, 0x00, 0x80));
}

void FontColourDialogTest::keepsTheColourWhenOnlyTheFontChanges() {
    FontColourDialog dialog(QFont(QStringLiteral("Liberation Sans"), 10), Qt::darkGreen);
    QFont bigger(QStringLiteral("Liberation Sans"), 16);
    dialog.fontPart()->setCurrentFont(bigger);
    QTimer::singleShot(0, &dialog, &QDialog::accept);
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QCOMPARE(dialog.selectedFont().pointSize(), 16);
    QCOMPARE(dialog.selectedColor(), QColor(Qt::darkGreen));
}

void FontColourDialogTest::colourButtonChoosesTheColour() {
    FontColourDialog dialog(QFont(), Qt::black);
    // Answer the colour dialog the button opens with a red, as the master would pick it.
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* colours = qobject_cast<QColorDialog*>(w); colours && colours->isVisible()) {
                colours->setCurrentColor(Qt::red);
                colours->accept();
            }
    });
    dialog.colourButton()->click();
    QCOMPARE(dialog.selectedColor(), QColor(Qt::red));
}

namespace {
QFont pixelFont(const QString& family, int pixels, bool bold = false, bool italic = false) {
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}
QFont pointFont(const QString& family, int points, bool bold = false) {
    QFont font(family, points);
    font.setBold(bold);
    return font;
}
} // namespace

// The designed faces are Windows faces; where a stand-in shows them, the dialog opens on the
// stand-in, and what the master confirms keeps the designed name unless another face was
// really picked, so the font file means the same on the shop's Windows PC.
void FontColourDialogTest::designFacesKeepTheirNames_data() {
    QTest::addColumn<QFont>("initial");
    QTest::addColumn<QString>("shownFamily");
    QTest::addColumn<int>("shownPoints");
    QTest::addColumn<QFont>("picked"); // what the master sets in the dialog; none: unchanged
    QTest::addColumn<QFont>("expected");

    const QFont table = pixelFont(QStringLiteral("MS Sans Serif"), 11);
    const QFont style = pixelFont(QStringLiteral("Times New Roman"), 19, true, true);
    const QFont none;
    QTest::newRow("MS Sans Serif 11 px, confirmed unchanged")
        << table << "Liberation Sans" << 8 << none << table;
    QTest::newRow("Times New Roman 19 px bold italic, confirmed unchanged")
        << style << "Liberation Serif" << 14 << none << style;
    QTest::newRow("stand-in made bold and larger: still the design face")
        << table << "Liberation Sans" << 8 << pointFont(QStringLiteral("Liberation Sans"), 14, true)
        << pointFont(QStringLiteral("MS Sans Serif"), 14, true);
    QTest::newRow("another face picked, size untouched")
        << table << "Liberation Sans" << 8
        << QFontDatabase::font(QStringLiteral("DejaVu Sans"), QStringLiteral("Book"), 8)
        << pixelFont(QStringLiteral("DejaVu Sans"), 11);
    QTest::newRow("an installed face stays itself")
        << pointFont(QStringLiteral("DejaVu Serif"), 12) << "DejaVu Serif" << 12 << none
        << pointFont(QStringLiteral("DejaVu Serif"), 12);
}

void FontColourDialogTest::designFacesKeepTheirNames() {
    QFETCH(QFont, initial);
    QFETCH(QString, shownFamily);
    QFETCH(int, shownPoints);
    QFETCH(QFont, picked);
    QFETCH(QFont, expected);
    FontColourDialog dialog(initial, Qt::black);
    const QFont shown = dialog.fontPart()->currentFont();
    QCOMPARE(shown.family(), shownFamily);
    QCOMPARE(shown.pointSize(), shownPoints);
    QCOMPARE(shown.bold(), initial.bold());
    QCOMPARE(shown.italic(), initial.italic());
    // A line under the faces says which one stands in for the designed face.
    const bool standsIn = shownFamily != initial.family();
    QCOMPARE(dialog.standInNote()->isVisibleTo(&dialog), standsIn);
    // The face field names the face the text is designed in, the stand-in shown as that face.
    QVERIFY(dialog.familyField());
    QCOMPARE(dialog.familyField()->text(), initial.family());
    if (standsIn)
        QCOMPARE(dialog.standInNote()->text(),
                 QStringLiteral("Шрифт «%1» на этом компьютере показан шрифтом «%2».")
                     .arg(initial.family(), shownFamily));
    if (picked != QFont())
        dialog.fontPart()->setCurrentFont(picked);
    QTimer::singleShot(0, &dialog, &QDialog::accept);
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    const QFont result = dialog.selectedFont();
    QCOMPARE(result.family(), expected.family());
    QCOMPARE(result.pixelSize(), expected.pixelSize());
    QCOMPARE(result.pointSize(), expected.pointSize());
    QCOMPARE(result.bold(), expected.bold());
    QCOMPARE(result.italic(), expected.italic());
}

void FontColourDialogTest::faceFieldNamesTheDesignFaceWheneverItsStandInIsChosen() {
    FontColourDialog dialog(pixelFont(QStringLiteral("Times New Roman"), 16), Qt::black);
    QVERIFY(dialog.familyField());
    dialog.fontPart()->setCurrentFont(
        QFontDatabase::font(QStringLiteral("DejaVu Sans"), QStringLiteral("Book"), 12));
    QCOMPARE(dialog.familyField()->text(), QStringLiteral("DejaVu Sans"));
    dialog.fontPart()->setCurrentFont(
        QFontDatabase::font(QStringLiteral("Liberation Serif"), QStringLiteral("Regular"), 12));
    QCOMPARE(dialog.familyField()->text(), QStringLiteral("Times New Roman"));
    QCOMPARE(dialog.selectedFont().family(), QStringLiteral("Times New Roman"));
}

QTEST_MAIN(FontColourDialogTest)
#include "tst_font_colour_dialog.moc"
