#include "platform/font_colour_dialog.h"
#include "tests/support/wine.h"

#include <QColorDialog>
#include <QFontDialog>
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
            QSKIP("Qt 6.4.2's font database crashes under Wine as the font dialog lists the "
                  "fonts (bestStyle() on a family without styles); not seen on Linux");
    }
    void startsFromTheTextsFontAndColour();
    void keepsTheColourWhenOnlyTheFontChanges();
    void colourButtonChoosesTheColour();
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

QTEST_MAIN(FontColourDialogTest)
#include "tst_font_colour_dialog.moc"
