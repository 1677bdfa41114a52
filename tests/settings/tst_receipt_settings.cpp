/*
 * Drives the receipt settings dialog against a MainWindow and checks three places where a setting
 * can end up: the main window's fields, the dialog's own boxes, and the files kvit.dat, font.dat
 * and base.dat. Each test builds its own Shop, sets values, and usually calls open() with a lambda
 * that types and clicks while the dialog is up, then asserts after it has closed. Persistence is
 * checked by building a second MainWindow while the first Shop is still alive, so both use the
 * same files. A lambda passed to open() has to end with the dialog closed, because its result is
 * read straight afterwards.
 */
#include "platform/codepage1251.h"
#include "platform/memo_lines.h"
#include "platform/program_error.h"
#include "register/font_file.h"
#include "register/main_window.h"
#include "register/receipt_columns.h"
#include "settings/receipt_settings.h"
#include "tests/support/fake_clock.h"
#include "tests/support/recording_dialogs.h"
#include "tests/support/tab_order.h"
#include "tests/support/work_dir.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

namespace {
const QString NoteAbove = QStringLiteral(
    "Введите свои данные. Они будут напечатаны в квитанции между строчкой \"Квитанция№\" и "
    "информацией о ремонте");
// The trailing space belongs to the caption: the label text is compared exactly, so trimming
// either side alone fails the layout test.
const QString NoteBelow = QStringLiteral(
    "Поле \"Заголовок\" будет распечатано (при условии его заполнения) под основным блоком "
    "квитанции по центру, жирным шрифтом. Поле \"Текст\" будет распечатано (при условии его "
    "заполнения, и независимо от поля \"Заголовок\") внизу квитанции. Вы можете для него "
    "выбрать любой шрифт, цвет, размер и свойства. ");

// Builds the expected footer bytes. The last line gets its CR LF too, so {"", "вторая"} starts
// with a bare CR LF and ends with one, while an empty list gives no bytes, which is how an empty
// footer is stored.
QByteArray crlfLines(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += cp1251::encode(line) + "\r\n";
    return bytes;
}

// topLevelWidgets() also lists hidden windows, so existence alone is not a failure; only a visible
// one is.
bool noWindowLeftOpen() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            return false;
    return true;
}

// One receipt in the table, so a register save writes a record carrying the settings.
struct Shop {
    // Declaration order matters: the directory, the recorded dialogs and the clock are in place
    // before MainWindow's constructor runs, since it already looks at files and may report on
    // them, and they outlive it on destruction.
    WorkDir dir;
    RecordingDialogs ui;
    FakeClock clock;
    MainWindow main;
    ReceiptSettingsDialog* form = nullptr;
    Shop() {
        // Built in the body because it needs a finished main. Creating it also registers its title
        // box and footer memo in main.attached, which the layout test checks.
        form = new ReceiptSettingsDialog(main, &main);
        // The cell, the count and the next number must agree: one record, numbered 1, so the next
        // receipt is 2.
        main.setCell(ColReceiptNo, 1, QStringLiteral("1"));
        main.RecordCount = 1;
        main.NextReceiptNo = 2;
        ui.calls.clear(); // what start-up said about the files of an empty directory
    }
    // Opens the dialog and runs `inside` while it is up.
    void open(const std::function<void(ReceiptSettingsDialog&)>& inside) {
        // The callback holds its own copy of `inside` and stays installed until the next open()
        // replaces it. The cast relies on this form being the only modal dialog a test brings up.
        ui.onModal = [inside](QDialog& d) {
            inside(static_cast<ReceiptSettingsDialog&>(d));
            return d.result();
        };
        form->openFromMainWindow();
    }
};
} // namespace

class ReceiptSettingsTest : public QObject {
    Q_OBJECT
private slots:
    // Runs after each test function and each data row. The test's local Shop is already destroyed
    // by then, so a visible window here is one that outlived it.
    void cleanup() { QVERIFY(noWindowLeftOpen()); }

    void isLaidOutAsDesigned();
    void openingFillsTheFirmBlockOnly();
    void okStoresEverythingAndCloses();
    void okWritesTheFooterAsTheMemoShowsIt_data();
    void okWritesTheFooterAsTheMemoShowsIt();
    void okTwiceWithAnEmptyFirstLine();
    void footerComesBackAfterARestart_data();
    void footerComesBackAfterARestart();
    void okThatCannotWriteTheFooterStopsThere();
    void cancelStoresNothing();
    void tabInTheFooterMovesOn();
    void tabWalksTheBoxesTopToBottom();
    void fontButtonTakesTheConfirmedFont();
    void fontButtonCancelledWritesNothing();
};

// The form is never opened here, so sizes and positions must be settled by its constructor and not
// by a first show.
void ReceiptSettingsTest::isLaidOutAsDesigned() {
    Shop shop;
    ReceiptSettingsDialog& f = *shop.form;
    QCOMPARE(f.windowTitle(), QStringLiteral("Настройка квитанции"));
    QCOMPARE(f.font().family(), QStringLiteral("MS Sans Serif"));
    // pixelSize() returns -1 for a font set in points, so this also checks that the size was given
    // in pixels.
    QCOMPARE(f.font().pixelSize(), 11);
    QCOMPARE(f.noteAboveLabel->text(), NoteAbove);
    QVERIFY(f.noteAboveLabel->wordWrap());
    QCOMPARE(f.noteBelowLabel->text(), NoteBelow);
    QVERIFY(f.noteBelowLabel->wordWrap());
    const QList<std::tuple<QLabel*, QWidget*, QString>> pairs = {
        {f.firmInfoLabel, f.firmInfoEdit, "Название и адрес Вашей фирмы"},
        {f.masterNameLabel, f.masterNameEdit, "Ф.И.О. мастера"},
        {f.masterContactsLabel, f.masterContactsEdit, "Контактная информация мастера"},
        {f.receiptTitleLabel, f.receiptTitleEdit, "Заголовок"},
        {f.footerLabel, f.footerMemo, "Текст"}};
    int above = 0;
    for (const auto& [label, box, caption] : pairs) {
        QCOMPARE(label->text(), caption);
        QCOMPARE(label->buddy(), box);
        QVERIFY2(label->geometry().right() < box->geometry().left(), qPrintable(caption));
        // `above` starts at 0 and then takes each box's top, so the first box must start below 0
        // and each later one strictly below the one before it.
        QVERIFY2(box->geometry().top() > above, qPrintable(caption)); // top to bottom
        above = box->geometry().top();
    }
    for (QLineEdit* box :
         {f.firmInfoEdit, f.masterNameEdit, f.masterContactsEdit, f.receiptTitleEdit})
        QCOMPARE(box->maxLength(), 50);
    QCOMPARE(f.extraInfoLabel->text(), QStringLiteral("Дополнительная информация"));
    QCOMPARE(f.extraInfoLabel->font().family(), QStringLiteral("Times New Roman"));
    QCOMPARE(f.extraInfoLabel->font().pixelSize(), 19);
    QVERIFY(f.extraInfoLabel->font().bold());
    QCOMPARE(f.extraInfoLabel->alignment(), Qt::AlignCenter);
    QCOMPARE(f.noteBelowLabel->alignment(), Qt::AlignLeft | Qt::AlignTop);
    QCOMPARE(f.footerMemo->size(), QSize(345, 185));
    QCOMPARE(f.footerMemo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QCOMPARE(f.footerMemo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(f.footerMemo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(f.footerFontButton->text(), QStringLiteral("Шрифт"));
    QCOMPARE(f.footerFontButton->geometry().right(), f.footerMemo->geometry().right());
    QVERIFY(f.footerFontButton->geometry().top() > f.footerMemo->geometry().bottom());
    QCOMPARE(f.okButton->text(), QStringLiteral("Ок"));
    QCOMPARE(f.cancelButton->text(), QStringLiteral("Отмена"));
    for (QPushButton* b : {f.okButton, f.cancelButton}) {
        QCOMPARE(b->font().family(), QStringLiteral("Times New Roman"));
        QCOMPARE(b->font().pixelSize(), 21);
        QVERIFY(b->font().bold() && b->font().italic());
        QVERIFY(!b->icon().isNull());
        QCOMPARE(b->iconSize(), QSize(32, 32));
        QVERIFY(b->geometry().top() > f.footerFontButton->geometry().bottom());
    }
    // The main window reaches the title and the footer through these pointers, so they must be the
    // very widgets the dialog shows.
    QCOMPARE(shop.main.attached.titleField, f.receiptTitleEdit);
    QCOMPARE(shop.main.attached.footerMemo, f.footerMemo);
}

void ReceiptSettingsTest::openingFillsTheFirmBlockOnly() {
    Shop shop;
    shop.main.FirmInfo = QStringLiteral("Фирма");
    shop.main.MasterName = QStringLiteral("Мастер");
    shop.main.MasterContacts = QStringLiteral("Контакты");
    // Typed before opening, these two must survive it: only the three firm fields are refilled
    // from the main window.
    shop.form->receiptTitleEdit->setText(QStringLiteral("набранный заголовок"));
    shop.form->footerMemo->setPlainText(QStringLiteral("набранный текст"));
    QStringList seen;
    shop.open([&](ReceiptSettingsDialog& f) {
        seen = {f.firmInfoEdit->text(), f.masterNameEdit->text(), f.masterContactsEdit->text(),
                f.receiptTitleEdit->text(), f.footerMemo->toPlainText()};
        f.cancelButton->click();
    });
    QCOMPARE(seen, (QStringList{"Фирма", "Мастер", "Контакты", "набранный заголовок",
                                "набранный текст"}));
    // The exact list also rules out an error message or a second dialog during opening and
    // cancelling.
    QCOMPARE(shop.ui.calls, QStringList{"modal: ReceiptSettingsDialog"});
}

void ReceiptSettingsTest::okStoresEverythingAndCloses() {
    Shop shop;
    bool closed = false;
    shop.open([&](ReceiptSettingsDialog& f) {
        f.firmInfoEdit->setText(QStringLiteral("ООО \"Сервис\""));
        f.masterNameEdit->setText(QStringLiteral("Петров"));
        f.masterContactsEdit->setText(QStringLiteral("тел. 1"));
        f.receiptTitleEdit->setText(QStringLiteral("Спасибо"));
        f.footerMemo->setPlainText(QStringLiteral("Первая\nВторая"));
        f.okButton->click();
        // Read inside the callback, right after the click, to show that the button itself closed
        // the dialog; after open() returns it would prove less.
        closed = !f.isVisible();
    });
    QVERIFY(closed);
    QCOMPARE(shop.form->result(), int(QDialog::Accepted));
    QCOMPARE(shop.main.FirmInfo, QStringLiteral("ООО \"Сервис\""));
    QCOMPARE(shop.main.MasterName, QStringLiteral("Петров"));
    QCOMPARE(shop.main.MasterContacts, QStringLiteral("тел. 1"));
    QCOMPARE(shop.main.ReceiptTitle, QStringLiteral("Спасибо"));
    QCOMPARE(shop.dir.read(QStringLiteral("kvit.dat")), crlfLines({"Первая", "Вторая"}));
    // The register was saved: a fresh start reads the settings back.
    MainWindow restarted;
    QCOMPARE(restarted.FirmInfo, QStringLiteral("ООО \"Сервис\""));
    QCOMPARE(restarted.MasterName, QStringLiteral("Петров"));
    QCOMPARE(restarted.MasterContacts, QStringLiteral("тел. 1"));
    QCOMPARE(restarted.ReceiptTitle, QStringLiteral("Спасибо"));
    QVERIFY(shop.ui.errors().isEmpty());
}

void ReceiptSettingsTest::okWritesTheFooterAsTheMemoShowsIt_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("minimumLines");
    // An expected empty list cannot double as "no lines", so minimumLines tells the two cases
    // apart: 0 means the file must be empty, more means the lines depend on wrapping.
    QTest::addColumn<QStringList>("lines"); // empty: compare the joined text only
    QTest::newRow("empty memo: empty file") << QString() << 0 << QStringList{};
    QTest::newRow("empty first line kept")
        << "\nвторая\nтретья" << 3 << QStringList{"", "вторая", "третья"};
    // The text has three blocks, "раз", "два" and an empty one after the last line end. The empty
    // one is dropped, leaving two lines.
    QTest::newRow("a single empty last line not written") << "раз\nдва\n"
                                                          << 2 << QStringList{"раз", "два"};
    // The break positions depend on font metrics, so this row fixes only that there are at least
    // two lines and that no text is lost.
    QTest::newRow("a long paragraph as the lines it wraps into")
        << QStringLiteral("Гарантия распространяется только на замененные детали и не "
                          "распространяется на механические повреждения и следы влаги")
        << 2 << QStringList{};
}

void ReceiptSettingsTest::okWritesTheFooterAsTheMemoShowsIt() {
    QFETCH(QString, text);
    QFETCH(int, minimumLines);
    QFETCH(QStringList, lines);
    Shop shop;
    // Old content under another letter case makes a leftover line or a second file visible.
    shop.dir.write(QStringLiteral("Kvit.dat"), "old footer\r\n");
    shop.form->footerMemo->setPlainText(text);
    shop.open([](ReceiptSettingsDialog& f) { f.okButton->click(); });
    // The existing file of another letter case is the one replaced.
    const QStringList files = QDir(shop.dir.path()).entryList(QDir::Files);
    QVERIFY(files.contains(QStringLiteral("Kvit.dat")));
    QVERIFY(!files.contains(QStringLiteral("kvit.dat")));
    const QByteArray bytes = shop.dir.read(QStringLiteral("Kvit.dat"));
    // The final CR LF is cut off first, otherwise split() would add an empty item after it. A file
    // holding only CR LF thus gives one empty line, while an empty file is handled apart because
    // splitting an empty string also gives one item.
    const QStringList written =
        bytes.isEmpty() ? QStringList{}
                        : cp1251::decode(bytes.chopped(2)).split(QStringLiteral("\r\n"));
    QVERIFY(bytes.isEmpty() || bytes.endsWith("\r\n"));
    QVERIFY2(written.size() >= minimumLines, qPrintable(written.join(QLatin1Char('|'))));
    // For the wrapped paragraph the pieces are joined with nothing between them, so the space at
    // each break has to be kept in the file for the result to equal the text.
    if (!lines.isEmpty())
        QCOMPARE(written, lines);
    else if (minimumLines == 0)
        QCOMPARE(bytes, QByteArray());
    else
        QCOMPARE(written.join(QString()), text);
}

void ReceiptSettingsTest::okTwiceWithAnEmptyFirstLine() {
    Shop shop;
    shop.form->footerMemo->setPlainText(QStringLiteral("\nвторая"));
    shop.open([](ReceiptSettingsDialog& f) { f.okButton->click(); });
    // The second "Ок" must write the same bytes: the empty first line is neither dropped nor
    // doubled by the first save.
    shop.open([](ReceiptSettingsDialog& f) { f.okButton->click(); });
    QCOMPARE(shop.dir.read(QStringLiteral("kvit.dat")), crlfLines({"", "вторая"}));
    QVERIFY(shop.ui.errors().isEmpty());
    QCOMPARE(shop.ui.calls,
             (QStringList{"modal: ReceiptSettingsDialog", "modal: ReceiptSettingsDialog"}));
}

void ReceiptSettingsTest::footerComesBackAfterARestart_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("empty first line") << "\nвторая" << QStringList{"", "вторая"};
    QTest::newRow("two empty first lines") << "\n\nтретья" << QStringList{"", "", "третья"};
    // A lone line end makes two empty blocks; the last is not counted, so exactly one empty line
    // remains. In the next row "раз\n\n" loses one of its two empty blocks in the same way.
    QTest::newRow("only an empty line") << "\n" << QStringList{""};
    QTest::newRow("empty last line") << "раз\n\n" << QStringList{"раз", ""};
    QTest::newRow("empty lines between") << "раз\n\nдва" << QStringList{"раз", "", "два"};
}

// What "Ок" wrote is what the memo shows after the next start: an empty first line stays
// first, so a footer left out of the printout is still left out after the restart.
void ReceiptSettingsTest::footerComesBackAfterARestart() {
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    Shop shop;
    shop.form->footerMemo->setPlainText(text);
    shop.open([](ReceiptSettingsDialog& f) { f.okButton->click(); });
    // Checked before the restart as well, so a mismatch in the memo itself is not mistaken for one
    // in writing or loading.
    QCOMPARE(displayedLines(*shop.form->footerMemo), lines);

    MainWindow restarted;
    // The dialog has to exist before the deferred step runs, since that step fills its memo. Being
    // declared after `restarted`, it is also destroyed before the window it refers to.
    ReceiptSettingsDialog settings(restarted);
    restarted.runDeferredStep(); // the deferred step, which loads the footer
    QCOMPARE(displayedLines(*settings.footerMemo), lines);
}

void ReceiptSettingsTest::okThatCannotWriteTheFooterStopsThere() {
    Shop shop;
    // A directory in the footer file's place: the file cannot be written, even by root.
    QVERIFY(QDir(shop.dir.path()).mkdir(QStringLiteral("kvit.dat")));
    // This old value shows how far "Ок" got. The order is firm fields, footer file, title,
    // register, so a failed footer write leaves the new firm name beside the old title.
    shop.main.ReceiptTitle = QStringLiteral("старый");
    bool stayedOpen = false;
    shop.open([&](ReceiptSettingsDialog& f) {
        f.firmInfoEdit->setText(QStringLiteral("Новая фирма"));
        f.receiptTitleEdit->setText(QStringLiteral("новый"));
        f.footerMemo->setPlainText(QStringLiteral("текст"));
        f.okButton->click();
        stayedOpen = f.isVisible();
        // The failed "Ок" left the dialog up, so the callback closes it itself.
        f.cancelButton->click();
    });
    QVERIFY(stayedOpen);
    QCOMPARE(shop.ui.errors().size(), 1);
    QVERIFY(shop.ui.errors().first().endsWith(QLatin1Char('.')));
    // Together with the check for a final full stop, this rejects a message that is nothing but
    // the full stop.
    QVERIFY(shop.ui.errors().first().size() > 1);
    QCOMPARE(shop.main.FirmInfo, QStringLiteral("Новая фирма")); // taken over before the write
    QCOMPARE(shop.main.ReceiptTitle, QStringLiteral("старый"));
    QVERIFY(!shop.dir.exists(QStringLiteral("base.dat"))); // the register was not saved
}

// Tab leaves the footer as it leaves every other box, and the warranty terms memo; a tab
// character typed into it would only push a printed line to the next tab stop.
void ReceiptSettingsTest::tabInTheFooterMovesOn() {
    Shop shop;
    QString typed;
    shop.open([&](ReceiptSettingsDialog& f) {
        QTest::keyClicks(f.footerMemo, QStringLiteral("a"));
        QTest::keyClick(f.footerMemo, Qt::Key_Tab);
        // The key events go straight to the memo wherever the focus is, so "b" lands there even
        // after Tab has moved on. An inserted tab would give "a\tb" instead of "ab".
        QTest::keyClicks(f.footerMemo, QStringLiteral("b"));
        typed = f.footerMemo->toPlainText();
        f.cancelButton->click();
    });
    QCOMPARE(typed, QStringLiteral("ab"));
}

void ReceiptSettingsTest::tabWalksTheBoxesTopToBottom() {
    Shop shop;
    ReceiptSettingsDialog& f = *shop.form;
    // The order follows the layout downwards: the four line boxes, the memo, its font button, then
    // the two closing buttons.
    QCOMPARE(tabOrder(f), (QList<QWidget*>{f.firmInfoEdit, f.masterNameEdit, f.masterContactsEdit,
                                           f.receiptTitleEdit, f.footerMemo, f.footerFontButton,
                                           f.okButton, f.cancelButton}));
}

void ReceiptSettingsTest::cancelStoresNothing() {
    Shop shop;
    shop.main.FirmInfo = QStringLiteral("Фирма");
    shop.open([](ReceiptSettingsDialog& f) {
        f.firmInfoEdit->setText(QStringLiteral("не то"));
        f.receiptTitleEdit->setText(QStringLiteral("заголовок без Ок"));
        f.footerMemo->setPlainText(QStringLiteral("текст без Ок"));
        f.cancelButton->click();
    });
    QCOMPARE(shop.form->result(), int(QDialog::Rejected));
    QCOMPARE(shop.main.FirmInfo, QStringLiteral("Фирма"));
    QCOMPARE(shop.main.ReceiptTitle, QString());
    QVERIFY(!shop.dir.exists(QStringLiteral("kvit.dat")));
    QVERIFY(!shop.dir.exists(QStringLiteral("base.dat")));
    // Reopening separates the two kinds of box: the firm name is read again from the main window
    // and loses the cancelled edit, while the title box keeps its own text although ReceiptTitle
    // never received it.
    QString reopened, heading;
    shop.open([&](ReceiptSettingsDialog& f) {
        reopened = f.firmInfoEdit->text();
        heading = f.receiptTitleEdit->text();
        f.cancelButton->click();
    });
    QCOMPARE(reopened, QStringLiteral("Фирма"));
    QCOMPARE(heading, QStringLiteral("заголовок без Ок")); // kept for this run's printouts
}

void ReceiptSettingsTest::fontButtonTakesTheConfirmedFont() {
    Shop shop;
    QFont chosen(QStringLiteral("Arial"));
    chosen.setPointSize(14);
    chosen.setBold(true);
    QFont second(QStringLiteral("Courier New"));
    second.setPointSize(9);
    // Answers are used up in order: the first call confirms Arial in dark red, the second is a
    // cancel.
    shop.ui.fontAnswers << FontChoice{chosen, QColor(Qt::darkRed)} << std::nullopt;
    guarded([&] { shop.form->chooseFooterFont(); });
    QCOMPARE(shop.form->footerMemo->font(), chosen);
    QCOMPARE(shop.form->footerMemo->palette().color(QPalette::Text), QColor(Qt::darkRed));
    QVERIFY(shop.dir.exists(QStringLiteral("font.dat")));
    const QByteArray saved = shop.dir.read(QStringLiteral("font.dat"));
    const std::optional<FontRecord> record = decodeFontRecord(saved);
    QVERIFY(record);
    // The mask looks at the bold bit alone, so other style bits do not affect the check.
    QCOMPARE(record->entries[FooterFontSlot].style & 1, 1); // bold, in the footer's entry
    QCOMPARE(record->entries[FooterFontSlot].face, QStringLiteral("Arial"));
    guarded([&] { shop.form->chooseFooterFont(); }); // cancelled: the last confirmed stays
    // The starting font is recorded for the cancelled call too. The first call starts from the
    // dialog's own font, the second from the one just confirmed.
    QCOMPARE(shop.ui.fontInitials.size(), 2);
    QCOMPARE(shop.ui.fontInitials[0].font.family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(shop.ui.fontInitials[0].font.pixelSize(), 11);
    QCOMPARE(shop.ui.fontInitials[1].font, chosen);
    QCOMPARE(shop.ui.fontInitials[1].color, QColor(Qt::darkRed));
    // Compares contents only: after the cancel the file must still hold the confirmed font, byte
    // for byte.
    QCOMPARE(shop.dir.read(QStringLiteral("font.dat")), saved);
    QVERIFY(shop.ui.errors().isEmpty());
}

void ReceiptSettingsTest::fontButtonCancelledWritesNothing() {
    Shop shop;
    const QFont before = shop.form->footerMemo->font();
    // No answer is queued, which counts as a cancel. Here font.dat must not appear, unlike in the
    // warranty terms dialog, whose font button writes the file after a cancel too.
    guarded([&] { shop.form->chooseFooterFont(); });
    QCOMPARE(shop.ui.calls, QStringList{"font"});
    QCOMPARE(shop.form->footerMemo->font(), before);
    QVERIFY(!shop.dir.exists(QStringLiteral("font.dat")));
}

// Supplies main() with a QApplication, which widgets need. The .moc include that follows is
// required because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(ReceiptSettingsTest)
#include "tst_receipt_settings.moc"
