// The three font buttons (the table's "Шрифт таблицы", the warranty terms' and the receipt
// footer's "Шрифт") of the whole program: each font dialog opens on the font its text has,
// and a font confirmed as it stands keeps the face it was designed in.
#include "app/program.h"
#include "platform/colour_value.h"
#include "platform/font_colour_dialog.h"
#include "platform/fonts.h"
#include "register/font_file.h"
#include "register/main_window.h"
#include "register/receipt_grid.h"
#include "settings/receipt_settings.h"
#include "settings/warranty_terms.h"
#include "tests/support/fake_clock.h"
#include "tests/support/recording_dialogs.h"
#include "tests/support/wine.h"
#include "tests/support/work_dir.h"

#include <QApplication>
#include <QFontDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {
QPushButton* fontButton(Program& program, int slot) {
    switch (slot) {
    case TableFontSlot:
        return program.mainWindow->tableFontButton;
    case TermsFontSlot:
        return program.warrantyTerms->termsFontButton;
    default:
        return program.receiptSettings->footerFontButton;
    }
}

QWidget* fontText(Program& program, int slot) {
    switch (slot) {
    case TableFontSlot:
        return program.mainWindow->receiptGrid;
    case TermsFontSlot:
        return program.warrantyTerms->termsMemo;
    default:
        return program.receiptSettings->footerMemo;
    }
}

FontEntry entry(const char* face, qint32 height, quint8 style) {
    FontEntry e;
    e.height = height;
    e.style = style;
    e.charset = 204;
    e.face = QString::fromLatin1(face);
    return e;
}

// Presses the button with the program's own font dialog, confirmed with "OK" as it opened;
// gives the font the dialog showed.
QFont confirmAsItOpens(QPushButton* button, RecordingDialogs& recording) {
    setDialogs(nullptr);
    QFont shown;
    QTimer::singleShot(0, [&shown] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<FontColourDialog*>(w); dialog && dialog->isVisible()) {
                shown = dialog->fontPart()->currentFont();
                dialog->accept();
            }
    });
    button->click();
    setDialogs(&recording);
    return shown;
}

void addSlots() {
    QTest::addColumn<int>("slot");
    QTest::newRow("table") << int(TableFontSlot);
    QTest::newRow("warranty terms") << int(TermsFontSlot);
    QTest::newRow("receipt footer") << int(FooterFontSlot);
}
} // namespace

class FontButtonsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        if (runningUnderWine())
            QSKIP(WineFontDialogCrash);
        installFontSubstitutes(); // as the program does at its start
    }
    void dialogStartsFromTheTextsFont_data() { addSlots(); }
    void dialogStartsFromTheTextsFont();
    void fontConfirmedAsItStandsKeepsItsDesignName_data() { addSlots(); }
    void fontConfirmedAsItStandsKeepsItsDesignName();
    void fontConfirmedAsItStandsIsStoredAsItWas_data() { addSlots(); }
    void fontConfirmedAsItStandsIsStoredAsItWas();
};

void FontButtonsTest::dialogStartsFromTheTextsFont() {
    QFETCH(int, slot);
    WorkDir dir;
    FontRecord fonts;
    fonts.entries = {entry("Liberation Serif", -14, 1), entry("DejaVu Sans", -13, 2),
                     entry("Liberation Mono", -12, 3)};
    fonts.colors = {0x00800000, 0x00008000, 0x00000080};
    dir.write(QStringLiteral("font.dat"), encodeFontRecord(fonts));
    RecordingDialogs ui;
    FakeClock clock;
    Program program;
    program.mainWindow->runDeferredStep();
    fontButton(program, slot)->click(); // answered with Cancel
    QCOMPARE(ui.fontInitials.size(), 1);
    const FontChoice& initial = ui.fontInitials.first();
    const FontEntry& stored = fonts.entries[size_t(slot)];
    QCOMPARE(initial.font.family(), stored.face);
    QCOMPARE(initial.font.pixelSize(), -stored.height);
    QCOMPARE(initial.font.bold(), bool(stored.style & 1));
    QCOMPARE(initial.font.italic(), bool(stored.style & 2));
    QCOMPARE(initial.color, colourFromValue(fonts.colors[size_t(slot)]));
}

void FontButtonsTest::fontConfirmedAsItStandsKeepsItsDesignName() {
    QFETCH(int, slot);
    WorkDir dir; // no font file: every text has its designed "MS Sans Serif" 11 px
    RecordingDialogs ui;
    FakeClock clock;
    Program program;
    const QFont shown = confirmAsItOpens(fontButton(program, slot), ui);
    // Where "MS Sans Serif" is not installed, the dialog shows the face that draws it.
    if (!QFontDatabase::families().contains(QStringLiteral("MS Sans Serif")))
        QCOMPARE(shown.family(), QFontInfo(QFont(QStringLiteral("MS Sans Serif"))).family());
    QCOMPARE(shown.pointSize(), 8);
    QVERIFY2(!shown.bold() && !shown.italic(), qPrintable(shown.toString()));

    const QFont now = fontText(program, slot)->font();
    QCOMPARE(now.family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(now.pixelSize(), 11);
    const std::optional<FontRecord> written =
        decodeFontRecord(dir.read(QStringLiteral("font.dat")));
    QVERIFY(written);
    const FontEntry& stored = written->entries[size_t(slot)];
    QCOMPARE(stored.face, QStringLiteral("MS Sans Serif"));
    QCOMPARE(stored.height, -11);
    QCOMPARE(stored.style, quint8(0));
    QVERIFY(ui.errors().isEmpty());
}

// A font from the font file confirmed without a change is written back as it was read: its
// height as stored (also 0, the face's default, or a positive cell height), its character
// set and its colour, a system colour included.
void FontButtonsTest::fontConfirmedAsItStandsIsStoredAsItWas() {
    QFETCH(int, slot);
    WorkDir dir;
    FontRecord fonts;
    fonts.entries = {entry("MS Sans Serif", 14, 0), entry("Times New Roman", 0, 2),
                     entry("MS Sans Serif", -13, 1)};
    fonts.entries[0].charset = 0;
    fonts.entries[1].charset = 1;
    fonts.colors = {0xFF000008, 0x00008000, 0x00000080};
    dir.write(QStringLiteral("font.dat"), encodeFontRecord(fonts));
    RecordingDialogs ui;
    FakeClock clock;
    Program program;
    program.mainWindow->runDeferredStep();
    confirmAsItOpens(fontButton(program, slot), ui);
    const std::optional<FontRecord> written =
        decodeFontRecord(dir.read(QStringLiteral("font.dat")));
    QVERIFY(written);
    FontEntry stored = written->entries[size_t(slot)];
    stored.handle = 0; // means nothing outside the run that wrote it
    QCOMPARE(stored, fonts.entries[size_t(slot)]);
    QCOMPARE(written->colors[size_t(slot)], fonts.colors[size_t(slot)]);
    QVERIFY(ui.errors().isEmpty());
}

QTEST_MAIN(FontButtonsTest)
#include "tst_font_buttons.moc"
