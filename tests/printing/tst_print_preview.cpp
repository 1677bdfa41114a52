// "Просмотр" in both print prompts: the printout in Qt's print preview, drawn by the printer
// line stream page by page; printing from the preview is the prompt's "Да", closing it prints
// nothing and leaves the prompt open.
#include "platform/integer_text.h"
#include "printing/card_prompt.h"
#include "printing/print_dialog.h"
#include "printing/print_preview.h"
#include "printing/receipt_prompt.h"
#include "register/main_window.h"
#include "register/receipt_columns.h"
#include "settings/receipt_settings.h"
#include "settings/warranty_terms.h"
#include "tests/support/fake_clock.h"
#include "tests/support/forwarding_line_stream.h"
#include "tests/support/recording_dialogs.h"
#include "tests/support/work_dir.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QtTest>

namespace {
// What the user does in the preview once it shows.
enum class InPreview { Close, Print };

// A register holding one receipt, with both print prompts and the recorders around them. Members
// are built in the order they are declared, so `main` has to stay above the dialogs that are
// handed it, and `printed` must live as long as the stream factories that refer to it.
struct Shop {
    WorkDir dir;
    RecordingDialogs ui;
    FakeClock clock;
    MainWindow main;
    ReceiptSettingsDialog settings{main, &main};
    WarrantyTermsDialog terms{main, &main};
    ReceiptPrompt receiptPrompt{main, &main};
    CardPrompt cardPrompt{main, &main};
    QLineEdit count{QStringLiteral("12")};
    QComboBox unit;
    QLineEdit worksDone{QStringLiteral("замена разъёма")};
    RecordingLineStream printed;
    // -1 until a preview has shown, so a preview that never opened cannot pass for one with no
    // pages.
    int previewPages = -1;
    // Written once the click on "Просмотр" has returned, that is, after the preview has closed.
    bool promptOpenAfterPreview = false;
    QWidget* focusAfterPreview = nullptr;

    Shop() {
        // The printer system and the chosen printer are shared by the whole program, so each Shop
        // starts from a default printer and no choice; the destructor undoes both for the next
        // test.
        overridePrinterSystem(PrinterSystem{true, false});
        forgetPrinterChoice();
        receiptPrompt.setReceiptSettings(&settings);
        cardPrompt.setWarrantyTerms(&terms);
        // The parsed number is thrown away: the call is there for its exception on a count that is
        // no integer. "12" and "месяцев" give "12 месяцев".
        cardPrompt.setPeriodText([](const QString& c, const QString& u) {
            parseInteger(c);
            return c + QLatin1Char(' ') + u;
        });
        // Every job gets a new stream, but all of them forward to the one `printed`, so what
        // several jobs print adds up there.
        const auto record = [this] { return std::make_unique<ForwardingLineStream>(printed); };
        receiptPrompt.setStreamFactory(record);
        cardPrompt.setStreamFactory(record);
        unit.addItem(QStringLiteral("месяцев"));
        main.setCell(ColReceiptNo, 1, QStringLiteral("12"));
        main.setCell(ColReceived, 1, QStringLiteral("22.12.2026"));
        main.setCell(ColIssued, 1, QStringLiteral("24.12.2026"));
        main.setCell(ColClient, 1, QStringLiteral("Иванов Иван"));
        main.setCell(ColModel, 1, QStringLiteral("Nokia 3310"));
        main.setCell(ColFault, 1, QStringLiteral("не включается"));
        main.RecordCount = 1;
        main.CurrentRow = 1;
        // Drops whatever the set-up recorded, so that a test's expected calls begin with the
        // prompt.
        ui.calls.clear();
    }
    ~Shop() {
        overridePrinterSystem(std::nullopt);
        forgetPrinterChoice();
    }

    // Opens `prompt`, presses its "Просмотр" and does `what` in the preview; when the preview
    // closes without printing, "Нет" closes the prompt.
    void preview(QDialog& prompt, QPushButton* previewButton, QPushButton* noButton, InPreview what,
                 const std::function<void()>& open) {
        // Runs once for each modal dialog, and nested: the prompt comes first, its click on
        // "Просмотр" opens the preview, and the preview enters this same handler before the click
        // returns. The address tells the two apart.
        ui.onModal = [&prompt, previewButton, noButton, what, this](QDialog& dialog) {
            if (&dialog == &prompt) {
                previewButton->click();
                promptOpenAfterPreview = prompt.isVisible();
                focusAfterPreview = prompt.focusWidget();
                // A prompt still open has to be closed here by "Нет", which for a receipt also
                // writes the "-" mark. After printing it has closed itself and must not be
                // answered again.
                if (promptOpenAfterPreview)
                    noButton->click();
                return dialog.result();
            }
            // Relies on the preview being the only modal dialog besides the prompt.
            auto& shown = static_cast<QPrintPreviewDialog&>(dialog);
            // Pages are counted before the print action, which may close the preview.
            if (auto* pages = shown.findChild<QPrintPreviewWidget*>())
                previewPages = pages->pageCount();
            if (what == InPreview::Print)
                previewPrintAction(shown)->trigger();
            // A preview that printing has closed keeps its own result; rejecting it as well would
            // turn a print into a cancel.
            if (shown.isVisible())
                shown.reject();
            return shown.result();
        };
        open();
    }
    void previewReceipt(InPreview what) {
        QDialog beneath;
        preview(receiptPrompt, receiptPrompt.previewButton, receiptPrompt.noButton, what,
                [&] { receiptPrompt.showForNewReceipt(beneath); });
    }
    void previewCard(InPreview what) {
        preview(cardPrompt, cardPrompt.previewButton, cardPrompt.noButton, what, [&] {
            cardPrompt.showForIssue({&count, &unit, &worksDone});
        });
    }
    // The lines "Да" prints, to compare the preview's printout with.
    QStringList linesOfYes(QPushButton* yes, const std::function<void()>& open) {
        // The recording is set aside and put back, so `printed` is the same before and after the
        // call. The tests need this: they pass `printed.lines()` and this result to one QCOMPARE,
        // and C++ does not fix which argument is evaluated first.
        RecordingLineStream before = printed;
        printed = RecordingLineStream();
        ui.printerAnswers << true;
        // Replaces the handler that preview() installed, which would press "Просмотр" instead of
        // "Да".
        ui.onModal = [yes](QDialog& dialog) {
            yes->click();
            return dialog.result();
        };
        open();
        const QStringList lines = printed.lines();
        printed = before;
        return lines;
    }
};
} // namespace

class PrintPreviewTest : public QObject {
    Q_OBJECT
private slots:
    void receiptPreviewClosedPrintsNothing();
    void receiptPrintedFromThePreviewCountsAsYes();
    void receiptPreviewPrintCancelledKeepsThePreview();
    void longReceiptPreviewsPageByPage();
    void cardPreviewClosedLeavesThePromptOpen();
    void cardPrintedFromThePreviewClosesThePrompt();
    void cardWithABadCountShowsNoPreview();
    void withoutAPrinterTheFailureIsTold();
};

void PrintPreviewTest::receiptPreviewClosedPrintsNothing() {
    Shop shop;
    shop.previewReceipt(InPreview::Close);
    // No "printer" entry: looking at the preview does not ask for a printer.
    QCOMPARE(shop.ui.calls, (QStringList{"modal: ReceiptPrompt", "modal: PrintPreview"}));
    QCOMPARE(shop.previewPages, 1);
    QVERIFY(shop.promptOpenAfterPreview);
    // Back on "Просмотр": an Enter pressed now does not print at once.
    QCOMPARE(shop.focusAfterPreview, shop.receiptPrompt.previewButton);
    QVERIFY(shop.printed.calls.isEmpty());
    // "Нет" after the preview: the receipt was not printed.
    QCOMPARE(shop.main.cell(ColReceiptPrinted, 1), QStringLiteral("-"));
}

void PrintPreviewTest::receiptPrintedFromThePreviewCountsAsYes() {
    Shop shop;
    // Answers the printer dialog that the preview's print action opens.
    shop.ui.printerAnswers << true;
    shop.previewReceipt(InPreview::Print);
    QCOMPARE(shop.ui.calls,
             (QStringList{"modal: ReceiptPrompt", "modal: PrintPreview", "printer"}));
    QVERIFY(!shop.promptOpenAfterPreview);
    QCOMPARE(shop.main.cell(ColReceiptPrinted, 1), QStringLiteral("+"));
    // Only the real printout is a job on `printed`; drawing the pages for the preview leaves
    // nothing there.
    QCOMPARE(shop.printed.jobs, 1);
    QDialog beneath;
    QCOMPARE(shop.printed.lines(), shop.linesOfYes(shop.receiptPrompt.yesButton, [&] {
        shop.receiptPrompt.showForNewReceipt(beneath);
    }));
    // Number and date come from the cells of row 1: "12" and "22.12.2026".
    QVERIFY(shop.printed.lines().contains(QString(32, QLatin1Char(' ')) +
                                          QStringLiteral("Квитанция №12 от 22.12.2026г.")));
}

void PrintPreviewTest::receiptPreviewPrintCancelledKeepsThePreview() {
    Shop shop;
    shop.ui.printerAnswers << false;
    bool previewStayed = false;
    QDialog beneath;
    // Shop::preview() is not used because the preview has to be looked at between the cancelled
    // print and its closing, and because the prompt must be closed without "Нет".
    shop.ui.onModal = [&](QDialog& dialog) {
        if (&dialog == &shop.receiptPrompt) {
            shop.receiptPrompt.previewButton->click();
            shop.promptOpenAfterPreview = dialog.isVisible();
            dialog.reject(); // the close box: no mark
            return dialog.result();
        }
        previewPrintAction(static_cast<QPrintPreviewDialog&>(dialog))->trigger();
        // Read before reject(), which would hide the preview in either case.
        previewStayed = dialog.isVisible();
        dialog.reject();
        return dialog.result();
    };
    shop.receiptPrompt.showForNewReceipt(beneath);
    QVERIFY(previewStayed);
    QVERIFY(shop.promptOpenAfterPreview);
    QVERIFY(shop.printed.calls.isEmpty());
    // Empty, not "-": neither a cancelled print nor the close box counts as an answer.
    QCOMPARE(shop.main.cell(ColReceiptPrinted, 1), QString());
}

// The preview is the line stream's own page breaking at the printer's page size.
void PrintPreviewTest::longReceiptPreviewsPageByPage() {
    Shop shop;
    QStringList footer;
    // One paragraph per line, enough to run past a single A4 sheet.
    for (int i = 1; i <= 120; ++i)
        footer << QStringLiteral("Строка условий %1").arg(i);
    shop.settings.footerMemo->setPlainText(footer.join(QLatin1Char('\n')));
    // The page size is set on the program's printer after Shop has forgotten any earlier choice.
    // The second preview must pick up the change to A5 without a new prompt or new settings.
    QPrinter& printer = programPrinter();
    printer.setPageSize(QPageSize(QPageSize::A4));
    shop.previewReceipt(InPreview::Close);
    QCOMPARE(shop.previewPages, 2);
    printer.setPageSize(QPageSize(QPageSize::A5));
    shop.previewReceipt(InPreview::Close);
    // A5 has half the area of A4, so the same text needs more than the two pages; the exact number
    // is left open.
    QVERIFY2(shop.previewPages > 2, qPrintable(QString::number(shop.previewPages)));
}

void PrintPreviewTest::cardPreviewClosedLeavesThePromptOpen() {
    Shop shop;
    shop.previewCard(InPreview::Close);
    QCOMPARE(shop.ui.calls, (QStringList{"modal: CardPrompt", "modal: PrintPreview"}));
    QCOMPARE(shop.previewPages, 1);
    QVERIFY(shop.promptOpenAfterPreview);
    QCOMPARE(shop.focusAfterPreview, shop.cardPrompt.previewButton);
    QVERIFY(shop.printed.calls.isEmpty());
}

void PrintPreviewTest::cardPrintedFromThePreviewClosesThePrompt() {
    Shop shop;
    shop.ui.printerAnswers << true;
    shop.previewCard(InPreview::Print);
    QCOMPARE(shop.ui.calls, (QStringList{"modal: CardPrompt", "modal: PrintPreview", "printer"}));
    QVERIFY(!shop.promptOpenAfterPreview);
    // The count and unit fields are read again for the comparison below, so they must still hold
    // what was printed.
    QCOMPARE(shop.printed.jobs, 1);
    QCOMPARE(shop.printed.lines(), shop.linesOfYes(shop.cardPrompt.yesButton, [&] {
        shop.cardPrompt.showForIssue({&shop.count, &shop.unit, &shop.worksDone});
    }));
    QVERIFY(shop.ui.errors().isEmpty());
}

void PrintPreviewTest::cardWithABadCountShowsNoPreview() {
    Shop shop;
    shop.count.setText(QStringLiteral("двенадцать"));
    shop.previewCard(InPreview::Close);
    // The count is parsed before a preview is made, so the error stands where "modal:
    // PrintPreview" would have been.
    QCOMPARE(shop.ui.calls, (QStringList{"modal: CardPrompt",
                                         "error: 'двенадцать' is not a valid integer value."}));
    QVERIFY(shop.promptOpenAfterPreview);
}

// Nothing to print on and no PDF writer: each prompt tells it as its "Да" does, and stays.
void PrintPreviewTest::withoutAPrinterTheFailureIsTold() {
    Shop shop;
    // Has to follow Shop, whose constructor sets up a default printer.
    overridePrinterSystem(PrinterSystem{false, false});
    shop.previewReceipt(InPreview::Close);
    QCOMPARE(shop.ui.calls,
             (QStringList{"modal: ReceiptPrompt",
                          "message: Ошибка при печати! Проверте подключение Вашего принтера"}));
    QVERIFY(shop.promptOpenAfterPreview);
    // Cleared so that the card's calls are compared on their own. The receipt prompt shows a
    // message of its own, while the card prompt shows the text of the error with a full stop
    // added.
    shop.ui.calls.clear();
    shop.previewCard(InPreview::Close);
    QCOMPARE(shop.ui.calls,
             (QStringList{"modal: CardPrompt",
                          "error: There is no default printer currently selected."}));
    QVERIFY(shop.promptOpenAfterPreview);
}

QTEST_MAIN(PrintPreviewTest)
#include "tst_print_preview.moc"
