// The warranty card prompt: what "Да", "Нет" and the close box do, in which order, with which
// failures, what the card reads from the row, the boxes and the terms memo, and the window.
#include "platform/integer_text.h"
#include "platform/program_error.h"
#include "printing/card_prompt.h"
#include "printing/print_dialog.h"
#include "register/main_window.h"
#include "settings/warranty_terms.h"
#include "tests/support/forwarding_line_stream.h"
#include "tests/support/recording_dialogs.h"
#include "tests/support/work_dir.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

namespace {
QString sp(int n) {
    return QString(n, ' ');
}

// The windows the prompt works with, a receipt issued in row 2, and the edit and issue
// dialog's three boxes.
struct Shop {
    // Members are built in the order they are declared. The directory and the recorder come before
    // the main window because it already speaks while it starts; the two dialogs come after it
    // because they take it by reference, and they are destroyed before it.
    WorkDir dir;
    RecordingDialogs ui;
    MainWindow main;
    WarrantyTermsDialog terms{main};
    CardPrompt prompt{main};
    QLineEdit count{QStringLiteral("12")};
    QComboBox unit;
    QLineEdit worksDone{QStringLiteral("замена разъёма")};
    // The record outlives the streams: the prompt receives a fresh forwarding stream for a job and
    // owns it, while the calls end up here and can still be read once that stream is gone.
    RecordingLineStream printed;
    int streamsMade = 0;

    Shop() {
        unit.addItems({"дней", "месяцев", "лет", "<без гарантии>"});
        // Index 1 is "месяцев", so with the count above the prompt asks for the period
        // "12|месяцев".
        unit.setCurrentIndex(1);
        // Rows 1 and 3 carry other clients, so a card that read the wrong row would show Петров or
        // Сидоров instead of Иванов.
        main.setCell(ColClient, 1, "Петров П.П.");
        main.setCell(ColIssued, 2, "22.12.2026");
        main.setCell(ColClient, 2, "Иванов И.И.");
        main.setCell(ColModel, 2, "Nokia 3310");
        main.setCell(ColImei, 2, "351234567890123");
        main.setCell(ColFault, 2, "не включается");
        main.setCell(ColClient, 3, "Сидоров С.С.");
        main.RecordCount = 3;
        main.CurrentRow = 2;
        main.FirmInfo = "ООО \"Связь\"";
        terms.termsMemo->setPlainText("Гарантия 12 месяцев.\n\nБез следов вскрытия.");
        prompt.setWarrantyTerms(&terms);
        // The period as the prompt asked for it; the conversion is the program's own, so an
        // impossible count fails as it does in the program.
        prompt.setPeriodText([this](const QString& c, const QString& u) {
            // Logged before the conversion, so a count that fails still leaves its "period" entry,
            // and a test can see that the period was asked for ahead of the error.
            ui.calls << "period: " + c + "|" + u;
            // The number itself is not used; the call is here for its failure on a count that is
            // not a valid integer.
            parseInteger(c);
            // The angle brackets mark the text as this function's result. A card that joined the
            // count and the unit by itself would print "12 месяцев" and fail the comparison.
            return c + " <" + u + ">";
        });
        prompt.setStreamFactory([this] {
            ++streamsMade;
            return std::make_unique<ForwardingLineStream>(printed);
        });
        const CardStyles styles = prompt.cardStyles();
        // Gives the recorder a name for each of the seven card fonts, so the log reads "font
        // style4" and the tests need not spell out font properties.
        for (int n = 2; n <= 8; ++n)
            printed.nameFont(QStringLiteral("style%1").arg(n), styles.style(n));
        // What the main window said at its start (an empty directory has no register) is
        // not the prompt's.
        ui.calls.clear();
    }

    // Opens the prompt as the edit and issue dialog does and runs `inside` while it shows.
    void open(const std::function<void()>& inside) {
        // Stands in for the modal loop: the callback runs while the prompt is showing, then the
        // result the dialog has reached is handed back. Whatever is to be observed with the prompt
        // open must therefore be read inside `inside`.
        ui.onModal = [&inside](QDialog& dialog) {
            inside();
            return dialog.result();
        };
        prompt.showForIssue({&count, &unit, &worksDone});
        // The handler holds a reference to `inside`, which ends with this call, so it must not
        // stay installed for a later dialog.
        ui.onModal = nullptr;
    }
};

// Hidden top-level widgets do not count: a dialog that was closed but still exists is fine, one
// still on screen is not.
bool noWindowLeftOpen() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            return false;
    return true;
}
} // namespace

class CardPromptTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void yesPrintsTheCardOfTheCurrentRow();
    void aFailureLeavesThePromptOpen_data();
    void aFailureLeavesThePromptOpen();
    void cancelledPrintDialogClosesThePrompt();
    void noAndTheCloseBoxPrintNothing_data();
    void noAndTheCloseBoxPrintNothing();
    void termsAsTheMemoShowsThem_data();
    void termsAsTheMemoShowsThem();
    void daHasTheFocusAtEveryShowing();
    void neitherButtonIsTheDefault();
    void cardStylesAreTheHiddenLabels_data();
    void cardStylesAreTheHiddenLabels();
    void layout();
};

// The printer choice and the printer system are shared by the whole process, so each test begins
// with no remembered choice and with a printer present.
void CardPromptTest::init() {
    forgetPrinterChoice();
    overridePrinterSystem(PrinterSystem{true, false});
}

// The shared state is restored before the check because QVERIFY returns at once when it fails, and
// the next test would otherwise inherit the override.
void CardPromptTest::cleanup() {
    overridePrinterSystem(std::nullopt);
    forgetPrinterChoice();
    QVERIFY(noWindowLeftOpen());
}

void CardPromptTest::yesPrintsTheCardOfTheCurrentRow() {
    Shop shop;
    // The memo gets a font and a colour unlike the card's styles, and the same pair is registered
    // as "terms" below. The log then shows "font terms" when both the font and the colour were
    // taken from the memo.
    QFont termsFont(QStringLiteral("Arial"));
    termsFont.setPointSize(10);
    termsFont.setItalic(true);
    shop.terms.termsMemo->setFont(termsFont);
    QPalette palette = shop.terms.termsMemo->palette();
    palette.setColor(QPalette::Text, QColor(0, 0, 0x80));
    shop.terms.termsMemo->setPalette(palette);
    shop.printed.nameFont("terms", PrintFont{termsFont, QColor(0, 0, 0x80)});
    shop.ui.printerAnswers << true;

    // Starts as the opposite of what is expected, so the test also fails if the callback never
    // runs. It is read right after the click, while the prompt could still be open.
    bool openAfterYes = true;
    shop.open([&] {
        shop.prompt.yesButton->click();
        openAfterYes = shop.prompt.isVisible();
    });

    QVERIFY(!openAfterYes);
    // The period first, then the print dialog, then the card.
    QCOMPARE(shop.ui.calls, QStringList({"modal: CardPrompt", "period: 12|месяцев", "printer"}));
    QCOMPARE(shop.streamsMade, 1);
    QCOMPARE(shop.printed.jobs, 1);
    QVERIFY(!shop.printed.open);
    const QString rule(130, '-');
    QCOMPARE(shop.printed.lines(),
             QStringList({sp(34) + "Гарантийный талон", sp(48) + "ООО \"Связь\"",
                          sp(12) + "Дата выдачи:  22.12.2026г. гарантийный срок работы телефона: "
                                   "12 <месяцев>",
                          sp(52) + "Ф.И.О.: Иванов И.И.", sp(33) + "Модель телефона: Nokia 3310",
                          sp(56) + "IMEI: 351234567890123",
                          sp(16) + "Заявленная неисправность: не включается",
                          sp(24) + "Выполненные работы: замена разъёма",
                          sp(29) + "Подпись мастера_____________", rule,
                          sp(54) + "Гарантийные обязательства", sp(16) + "Гарантия 12 месяцев.",
                          sp(16), sp(16) + "Без следов вскрытия.", rule}));
    // Line 3 in four segments, styles 4, 5, 4, 5, the period last.
    const QStringList& calls = shop.printed.calls;
    // The first switch to style 4 opens the date line, since the title and the firm use styles 2
    // and 3. Nine calls follow from there: four pairs of font and text, and the line end.
    const qsizetype date = calls.indexOf("font style4");
    QCOMPARE(calls.mid(date, 9),
             QStringList({"font style4", "text " + sp(12) + "Дата выдачи:  ", "font style5",
                          "text 22.12.2026г. ", "font style4",
                          "text гарантийный срок работы телефона: ", "font style5",
                          "text 12 <месяцев>", "line"}));
    // The terms in the memo's font and colour.
    QCOMPARE(calls.at(calls.indexOf("text " + sp(16) + "Гарантия 12 месяцев.") - 1),
             QStringLiteral("font terms"));
    // The card writes nothing: no cell changed.
    QCOMPARE(shop.main.cell(ColReceiptPrinted, 2), QString());
    QCOMPARE(shop.main.cell(ColIssued, 2), QStringLiteral("22.12.2026"));
}

void CardPromptTest::aFailureLeavesThePromptOpen_data() {
    QTest::addColumn<QString>("count");
    QTest::addColumn<bool>("hasPrinter");
    QTest::addColumn<QString>("beginFailure");
    QTest::addColumn<QStringList>("asked");

    // The log shared by the rows whose count converts. The two rows with a bad count end in the
    // error straight after "period", with no "printer" entry.
    const QStringList period12 = {"modal: CardPrompt", "period: 12|месяцев"};
    QTest::newRow("empty count: before any print dialog")
        << QString() << true << QString()
        << QStringList({"modal: CardPrompt", "period: |месяцев",
                        "error: '' is not a valid integer value."});
    // 2147483648 is one more than the largest signed 32-bit integer, 2147483647: all digits, yet
    // not a valid count.
    QTest::newRow("count out of range")
        << QStringLiteral("2147483648") << true << QString()
        << QStringList({"modal: CardPrompt", "period: 2147483648|месяцев",
                        "error: '2147483648' is not a valid integer value."});
    // There is no "printer" entry here: without a printer the error comes in place of the print
    // dialog, not after it.
    QTest::newRow("no printer at all")
        << QStringLiteral("12") << false << QString()
        << period12 + QStringList{"error: There is no default printer currently selected."};
    // The print dialog is accepted and the failure comes when the job begins. The message given to
    // the stream has no full stop; the one shown to the user has.
    QTest::newRow("the chosen printer cannot be opened")
        << QStringLiteral("12") << true << QStringLiteral("Printer selected is not valid")
        << period12 + QStringList{"printer", "error: Printer selected is not valid."};
}

void CardPromptTest::aFailureLeavesThePromptOpen() {
    QFETCH(QString, count);
    QFETCH(bool, hasPrinter);
    QFETCH(QString, beginFailure);
    QFETCH(QStringList, asked);
    // Replaces the printer system that init() set up; cleanup() removes either one.
    overridePrinterSystem(PrinterSystem{hasPrinter, false});
    Shop shop;
    shop.count.setText(count);
    // Queued for each row, though just the row that reaches the print dialog uses it up. In the
    // others a dialog shown by mistake would appear in the log as "printer".
    shop.ui.printerAnswers << true;
    if (!beginFailure.isEmpty())
        shop.printed.beginFailure = beginFailure;

    // Starts as false, so a callback that did not run cannot pass for a prompt that stayed open.
    bool openAfterYes = false;
    shop.open([&] {
        shop.prompt.yesButton->click();
        openAfterYes = shop.prompt.isVisible();
        // The failed "Да" leaves the prompt up, so the test has to close it itself, and this also
        // shows that "Нет" still works after an error.
        shop.prompt.noButton->click();
    });

    QVERIFY(openAfterYes);
    QCOMPARE(shop.ui.calls, asked);
    QVERIFY(!shop.printed.open);
    QCOMPARE(shop.printed.jobs, 0);
    QCOMPARE(shop.printed.lines(), QStringList());
}

// Cancelling the print dialog is not treated as a failure: the prompt closes without an error. The
// stream is made after the dialog is accepted, so here the factory is not called at all.
void CardPromptTest::cancelledPrintDialogClosesThePrompt() {
    Shop shop;
    shop.ui.printerAnswers << false;
    bool openAfterYes = true;
    shop.open([&] {
        shop.prompt.yesButton->click();
        openAfterYes = shop.prompt.isVisible();
    });
    QVERIFY(!openAfterYes);
    QCOMPARE(shop.ui.calls, QStringList({"modal: CardPrompt", "period: 12|месяцев", "printer"}));
    QCOMPARE(shop.streamsMade, 0);
    QCOMPARE(shop.printed.calls, QStringList());
}

void CardPromptTest::noAndTheCloseBoxPrintNothing_data() {
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("Нет") << false;
    QTest::newRow("close box") << true;
}

void CardPromptTest::noAndTheCloseBoxPrintNothing() {
    QFETCH(bool, closeBox);
    Shop shop;
    // An accepting answer is ready although no dialog is expected: if "Нет" or the close box did
    // start a print, it would run through and show up in the log and the stream count.
    shop.ui.printerAnswers << true;
    shop.open([&] {
        if (closeBox)
            shop.prompt.close();
        else
            shop.prompt.noButton->click();
    });
    QVERIFY(!shop.prompt.isVisible());
    QCOMPARE(shop.ui.calls, QStringList({"modal: CardPrompt"}));
    QCOMPARE(shop.streamsMade, 0);
}

void CardPromptTest::termsAsTheMemoShowsThem_data() {
    QTest::addColumn<QString>("memo");
    QTest::addColumn<bool>("printed");
    QTest::addColumn<int>("minimumLines");
    QString paragraph;
    // Forty words joined by blanks make about 310 characters without a line break, so more than
    // one printed line can come from the memo's wrapping alone.
    for (int i = 1; i <= 40; ++i)
        paragraph += QStringLiteral("слово%1 ").arg(i);
    // The leading line break makes the first line empty while two lines of text follow, and still
    // none of them may print.
    QTest::newRow("first line empty: no terms at all")
        << QStringLiteral("\nГарантия 12 месяцев.\nБез следов вскрытия.") << false << 0;
    QTest::newRow("a paragraph wider than the memo: its wrapped lines")
        << paragraph.trimmed() << true << 3;
}

void CardPromptTest::termsAsTheMemoShowsThem() {
    QFETCH(QString, memo);
    QFETCH(bool, printed);
    QFETCH(int, minimumLines);
    Shop shop;
    shop.terms.termsMemo->setPlainText(
        memo); // the terms dialog has never been shown: the card still wraps
    shop.ui.printerAnswers << true;
    shop.open([&] { shop.prompt.yesButton->click(); });

    const QStringList lines = shop.printed.lines();
    // The signature line is the landmark that separates the terms from the rest. A missing one
    // gives -1, which the next check catches.
    const qsizetype signature = lines.indexOf(sp(29) + "Подпись мастера_____________");
    QVERIFY(signature > 0);
    const QStringList after = lines.mid(signature + 1);
    if (!printed) {
        QCOMPARE(after, QStringList{QString(130, '-')});
        return;
    }
    // Past the signature come its rule, the heading, the terms and the closing rule. Skipping two
    // and taking three fewer than the total leaves the terms: of 6 lines, the 3 from index 2.
    const QStringList termLines = after.mid(2, after.size() - 3);
    QVERIFY2(termLines.size() >= minimumLines, qPrintable(termLines.join('|')));
    QString joined;
    for (const QString& line : termLines) {
        QVERIFY(line.startsWith(sp(16)));
        joined += line.mid(16);
    }
    // Blanks are dropped on both sides because a wrapped line may end in the blank it was broken
    // at. What remains must match exactly, so no word may be lost, doubled or moved by the
    // wrapping.
    QCOMPARE(joined.remove(' '), QString(memo).remove(' '));
}

void CardPromptTest::daHasTheFocusAtEveryShowing() {
    Shop shop;
    QList<QWidget*> focused;
    for (int showing = 0; showing < 2; ++showing)
        shop.open([&] {
            focused << shop.prompt.focusWidget();
            // Moves the focus away before closing. The dialog object is reused, so the second
            // showing would begin on "Нет" if the prompt did not put the focus back itself.
            shop.prompt.noButton->setFocus();
            shop.prompt.noButton->click();
        });
    QCOMPARE(focused, QList<QWidget*>({shop.prompt.yesButton, shop.prompt.yesButton}));
}

// Qt would make "Нет", the button after the focused one, the dialog's default as the prompt
// shows, and draw it so whenever the prompt is behind the print dialog or an error box.
void CardPromptTest::neitherButtonIsTheDefault() {
    Shop shop;
    CardPrompt& p = shop.prompt;
    // The spies count real clicks, so the key press below is judged by which button it triggered
    // and not by how the buttons look.
    QSignalSpy yes(p.yesButton, &QPushButton::clicked);
    QSignalSpy no(p.noButton, &QPushButton::clicked);
    p.yesButton->setFocus();
    p.show();
    QApplication::setActiveWindow(&p);
    QVERIFY(QTest::qWaitForWindowActive(&p));
    QCOMPARE(p.focusWidget(), p.yesButton);
    // Another window takes the activation, as the print dialog or an error box would. The default
    // flags are checked in that state because the prompt's focused button no longer has the
    // keyboard focus.
    QWidget over;
    over.show();
    QApplication::setActiveWindow(&over);
    QVERIFY(QTest::qWaitForWindowActive(&over));
    QVERIFY(!p.yesButton->isDefault());
    QVERIFY(!p.noButton->isDefault());
    over.hide();
    QApplication::setActiveWindow(&p);
    QVERIFY(QTest::qWaitForWindowActive(&p));
    // Enter presses the button that has the focus, and only that one.
    QTest::keyClick(p.yesButton, Qt::Key_Return);
    QCOMPARE(yes.count(), 1);
    QCOMPARE(no.count(), 0);
    p.hide();
}

void CardPromptTest::cardStylesAreTheHiddenLabels_data() {
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("points");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::newRow("2") << 2 << 22 << true << false;
    QTest::newRow("3") << 3 << 16 << false << true;
    QTest::newRow("4") << 4 << 14 << true << false;
    QTest::newRow("5") << 5 << 12 << true << true;
    QTest::newRow("6") << 6 << 12 << true << false;
    QTest::newRow("7") << 7 << 12 << false << true;
    QTest::newRow("8") << 8 << 16 << true << false;
}

void CardPromptTest::cardStylesAreTheHiddenLabels() {
    QFETCH(int, style);
    QFETCH(int, points);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    Shop shop;
    // The label is found by its object name, for example "printStyle4" for style 4. The card takes
    // its font and colour from that label, so a change to the label changes the printed card.
    auto* label = shop.prompt.findChild<QLabel*>(QStringLiteral("printStyle%1").arg(style));
    QVERIFY(label);
    QCOMPARE(label->text(), QString::number(style));
    // isHidden() is true for a widget hidden explicitly. Testing isVisible() would prove nothing
    // here, as the prompt itself has not been shown and its children are all invisible.
    QVERIFY(label->isHidden());
    const PrintFont font = shop.prompt.cardStyles().style(style);
    // Comparing with the label shows where the style comes from; the fixed values from the table
    // below then catch a change made to the label itself.
    QCOMPARE(font.font, label->font());
    QCOMPARE(font.font.family(), QStringLiteral("Times New Roman"));
    QCOMPARE(font.font.pointSize(), points);
    QCOMPARE(font.font.bold(), bold);
    QCOMPARE(font.font.italic(), italic);
    QVERIFY(!font.font.underline() && !font.font.strikeOut());
    QCOMPARE(font.color, label->palette().color(QPalette::WindowText));
}

void CardPromptTest::layout() {
    Shop shop;
    CardPrompt& p = shop.prompt;
    QCOMPARE(p.objectName(), QStringLiteral("CardPrompt"));
    QCOMPARE(p.windowTitle(), QStringLiteral("Гарантийный талон"));
    QCOMPARE(p.font().family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(p.font().pointSize(), 8);
    QCOMPARE(p.questionLabel->text(), QStringLiteral("Печатать гарантийный талон?"));
    QCOMPARE(p.questionLabel->geometry(), QRect(184, 16, 350, 28));
    QCOMPARE(p.printerPicture->geometry(), QRect(24, 16, 113, 105));
    // The 113-pixel picture at its own size: its lowest rows are cut, not squeezed.
    QCOMPARE(p.printerPicture->pixmap().size(), QSize(113, 113));
    QVERIFY(!p.printerPicture->hasScaledContents());
    // "Да" ends at 184 + 145 = 329 and "Нет" begins at 376, a gap of 47. "Нет" ends at 521, and
    // the same gap puts the third button at 568.
    QCOMPARE(p.yesButton->geometry(), QRect(184, 88, 145, 41));
    QCOMPARE(p.noButton->geometry(), QRect(376, 88, 145, 41));
    QCOMPARE(p.yesButton->text(), QStringLiteral("Да"));
    QCOMPARE(p.noButton->text(), QStringLiteral("Нет"));
    // The third button one gap after "Нет", as "Нет" after "Да"; the window is as much wider.
    QCOMPARE(p.previewButton->geometry(), QRect(568, 88, 160, 41));
    QCOMPARE(p.previewButton->text(), QStringLiteral("Просмотр"));
    // The third button ends at 568 + 160 = 728, which leaves 24 pixels to the right edge, the same
    // margin the picture has on the left.
    QCOMPARE(p.size(), QSize(752, 147));
    // The button has a fixed width, so this guards against a caption and icon that need more than
    // the 160 pixels given.
    QVERIFY(p.previewButton->width() >= p.previewButton->sizeHint().width());
    QVERIFY(!p.previewButton->icon().isNull());
    QVERIFY(!p.yesButton->isDefault() && !p.noButton->isDefault() && !p.previewButton->isDefault());
    // The casts give the braced list one element type; a label pointer mixed with button pointers
    // would leave the loop's type undeduced.
    for (QWidget* w : {static_cast<QWidget*>(p.questionLabel), static_cast<QWidget*>(p.yesButton),
                       static_cast<QWidget*>(p.noButton), static_cast<QWidget*>(p.previewButton)}) {
        QCOMPARE(w->font().family(), QStringLiteral("Times New Roman"));
        QCOMPARE(w->font().pointSize(), 18);
        QVERIFY(w->font().bold() && w->font().italic());
    }
    QCOMPARE(p.yesButton->iconSize(), QSize(32, 32));
    // The buttons must be direct neighbours in the focus chain, so Tab goes from "Да" to "Нет" to
    // "Просмотр" with no other widget between them.
    QCOMPARE(p.yesButton->nextInFocusChain(), p.noButton);
    QCOMPARE(p.noButton->nextInFocusChain(), p.previewButton);
}

QTEST_MAIN(CardPromptTest)
#include "tst_card_prompt.moc"
