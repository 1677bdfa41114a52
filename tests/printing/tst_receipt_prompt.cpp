/*
 * Drives ReceiptPrompt on a real main window and register file, while recorded dialogs answer in
 * the user's place and a recording stream stands in for the printer. A test queues its answers in
 * m_ui, lets onModal act on the prompt while it is up, and calls showForNewReceipt() or
 * printFromMenu(). It then checks the questions asked, the "+" or "-" mark in the grid and in
 * base.dat, and the printed calls. init() gives every test two filled rows in a directory of its
 * own, and cleanup() takes them down in an order that matters.
 */
#include "platform/dialogs.h"
#include "printing/print_dialog.h"
#include "printing/print_styles.h"
#include "printing/printer_line_stream.h"
#include "printing/receipt_prompt.h"
#include "register/main_window.h"
#include "register/receipt_columns.h"
#include "register/register_file.h"
#include "settings/receipt_settings.h"
#include "tests/support/fake_clock.h"
#include "tests/support/forwarding_line_stream.h"
#include "tests/support/recording_dialogs.h"
#include "tests/support/work_dir.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

namespace {
// One message covers a missing default printer, a printer that is not valid and a job already in
// progress. These texts are compared letter for letter with the recorded calls.
const QString PrintFailed =
    QStringLiteral("Ошибка при печати! Проверте подключение Вашего принтера");
const QString EmptyRow = QStringLiteral("Данное поле пустое!");
const QString PrintQuestion =
    QStringLiteral("Вы действительно хотите напечатать квитанцию для данной записи?");

// The kit has no battery code, so a printout must name the phone and the charger only. The printed
// mark is left empty, which lets a test tell "never answered" from "-".
void fillRow(MainWindow& main, int row, const QString& number) {
    main.setCell(ColReceiptNo, row, number);
    main.setCell(ColReceived, row, QStringLiteral("22.12.2026"));
    main.setCell(ColClient, row, QStringLiteral("Сидоров"));
    main.setCell(ColModel, row, QStringLiteral("Siemens C35"));
    main.setCell(ColKit, row, QStringLiteral("ТА;Зар"));
    main.setCell(ColFault, row, QStringLiteral("нет звука"));
}

// The mark of a row as the register file holds it.
QString storedMark(const WorkDir& dir, int row) {
    const QByteArray bytes = dir.read(QStringLiteral("base.dat"));
    // Rows count from 1 and records from 0: row 2 starts one RecordSize into the file, and the
    // column's offset is added to that.
    const qsizetype at = qsizetype(row - 1) * registerfile::RecordSize;
    // A record that is not there gives a text of its own, because an empty string means a stored
    // row without a mark.
    if (bytes.size() < at + registerfile::RecordSize)
        return QStringLiteral("<no record %1>").arg(row);
    return decodeTextField(bytes.constData() + at + registerfile::columnOffset(ColReceiptPrinted));
}

// Looks at top-level windows only; a hidden one that still exists does not count.
bool noWindowLeftOpen() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            return false;
    return true;
}
} // namespace

class ReceiptPromptTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void isLaidOutAsDesigned();
    void carriesTheReceiptStylesOnHiddenLabels_data();
    void carriesTheReceiptStylesOnHiddenLabels();
    void yesCancelledLeavesThePromptOpenAndNoThenMarksMinus();
    void yesFailingTellsThePrinterFailure_data();
    void yesFailingTellsThePrinterFailure();
    void yesPrintsMarksPlusAndEndsTheNewReceiptDialog();
    void closeBoxWritesNoMark();
    void menuPrintsTheSelectedRow();
    void menuOnAnEmptyRowSaysSo();
    void menuStopsUnlessConfirmed();
    void menuFailureTellsThePrinterFailure();
    void readsSettingsAsTheyStandNow();

private:
    std::unique_ptr<WorkDir> m_dir;
    std::unique_ptr<RecordingDialogs> m_ui;
    std::unique_ptr<FakeClock> m_clock;
    std::unique_ptr<MainWindow> m_main;
    // Both dialogs are created on the main window and are usable only from init() until cleanup()
    // resets m_main.
    ReceiptSettingsDialog* m_settings = nullptr;
    ReceiptPrompt* m_prompt = nullptr;
    // Outlives the streams handed to the prompt, which only forward to it, so the calls can still
    // be read after a job's stream is gone.
    RecordingLineStream m_printed;
    // Counts the streams the prompt asked for; 0 shows that printing was never begun.
    int m_streamsMade = 0;
};

// The directory, the dialogs and the clock must stand before the main window, whose start-up
// already looks for its files and reports through the dialogs.
void ReceiptPromptTest::init() {
    m_dir = std::make_unique<WorkDir>();
    m_ui = std::make_unique<RecordingDialogs>();
    m_clock = std::make_unique<FakeClock>();
    m_main = std::make_unique<MainWindow>();
    m_ui->calls.clear(); // what start-up said about the files of an empty directory
    m_settings = new ReceiptSettingsDialog(*m_main, m_main.get());
    m_prompt = new ReceiptPrompt(*m_main, m_main.get());
    m_prompt->setReceiptSettings(m_settings);
    m_printed = RecordingLineStream();
    m_streamsMade = 0;
    m_prompt->setStreamFactory([this] {
        ++m_streamsMade;
        return std::make_unique<ForwardingLineStream>(m_printed);
    });
    // The printer choice and the printer system belong to the process, not to the window, so they
    // are set afresh or a test would inherit them from the one before.
    forgetPrinterChoice();
    overridePrinterSystem(PrinterSystem{true, false});
    fillRow(*m_main, 1, QStringLiteral("1"));
    fillRow(*m_main, 2, QStringLiteral("2"));
    // Makes row 2 the last record, the one the prompt for a new receipt marks.
    m_main->RecordCount = 2;
}

void ReceiptPromptTest::cleanup() {
    // The window goes first, while the dialogs, clock and directory it was built on still exist;
    // only then can a window left open be told from the test's own.
    m_main.reset();
    overridePrinterSystem(std::nullopt);
    forgetPrinterChoice();
    QVERIFY(noWindowLeftOpen());
    m_clock.reset();
    m_ui.reset();
    m_dir.reset();
}

void ReceiptPromptTest::isLaidOutAsDesigned() {
    ReceiptPrompt& f = *m_prompt;
    QCOMPARE(f.windowTitle(), QStringLiteral("Печать"));
    QCOMPARE(f.pos(), QPoint(427, 338));
    // 201 high outside: 4 px of frame on each side, 30 px of caption and frame above and
    // below, as on the other prompt and the settings windows. It is wider than the 550 it was
    // designed at by the third button, which stands one gap after "Нет" as "Нет" after "Да".
    QCOMPARE(f.size(), QSize(665, 201 - 34));
    QCOMPARE(f.printerPicture->geometry(), QRect(24, 16, 113, 113));
    QVERIFY(!f.printerPicture->pixmap().isNull());
    QCOMPARE(f.questionLabel->text(), QStringLiteral("Печатать квитанцию?"));
    QCOMPARE(f.questionLabel->geometry(), QRect(168, 24, 340, 36));
    QCOMPARE(f.questionLabel->font().pointSize(), 24);
    QVERIFY(f.questionLabel->font().bold() && f.questionLabel->font().italic());
    QCOMPARE(f.yesButton->text(), QStringLiteral("Да"));
    QCOMPARE(f.noButton->text(), QStringLiteral("Нет"));
    QCOMPARE(f.yesButton->geometry(), QRect(176, 96, 113, 41));
    QCOMPARE(f.noButton->geometry(), QRect(336, 96, 113, 41));
    QCOMPARE(f.previewButton->text(), QStringLiteral("Просмотр"));
    // The gaps match: "Да" ends at 176 + 113 = 289 and "Нет" starts at 336, 47 px on; "Нет" ends
    // at 449 and this button starts at 496, again 47 px on.
    QCOMPARE(f.previewButton->geometry(), QRect(496, 96, 145, 41));
    QVERIFY(f.rect().contains(f.previewButton->geometry()));
    // The longest caption must fit its button in the bold 16 point font.
    QVERIFY(f.previewButton->width() >= f.previewButton->sizeHint().width());
    for (QPushButton* b : {f.yesButton, f.noButton, f.previewButton}) {
        QCOMPARE(b->font().family(), QStringLiteral("Times New Roman"));
        QCOMPARE(b->font().pointSize(), 16);
        QVERIFY(b->font().bold() && b->font().italic());
        QVERIFY(!b->icon().isNull());
        QCOMPARE(b->iconSize(), QSize(32, 32));
        QVERIFY(!b->isDefault());
    }
    QCOMPARE(f.yesButton->nextInFocusChain(), f.noButton);
    QCOMPARE(f.noButton->nextInFocusChain(), f.previewButton);

    bool yesFocused = false, stayed = false;
    // Acts while the prompt is up. The findings go into flags checked afterwards, since QVERIFY
    // returns without a value and this function must return the dialog's result.
    m_ui->onModal = [&](QDialog& d) {
        auto& prompt = static_cast<ReceiptPrompt&>(d);
        QApplication::setActiveWindow(&prompt);
        yesFocused = prompt.focusWidget() == prompt.yesButton;
        // Escape is no cancel button: the prompt stays.
        QTest::keyClick(&prompt, Qt::Key_Escape);
        stayed = prompt.isVisible();
        prompt.reject();
        return prompt.result();
    };
    QDialog beneath;
    m_prompt->showForNewReceipt(beneath);
    QCOMPARE(m_ui->calls, QStringList{"modal: ReceiptPrompt"});
    QVERIFY(yesFocused);
    QVERIFY(stayed);
}

// Each row is a style number with the point size, weight and slant its label must have.
void ReceiptPromptTest::carriesTheReceiptStylesOnHiddenLabels_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("points");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::newRow("2") << 2 << 20 << true << false;
    QTest::newRow("3") << 3 << 16 << false << true;
    QTest::newRow("4") << 4 << 14 << false << true;
    QTest::newRow("5") << 5 << 12 << true << false;
    QTest::newRow("6") << 6 << 12 << false << true;
}

void ReceiptPromptTest::carriesTheReceiptStylesOnHiddenLabels() {
    QFETCH(int, number);
    QFETCH(int, points);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    const auto* label = m_prompt->findChild<QLabel*>(QStringLiteral("printStyle%1").arg(number));
    QVERIFY(label);
    QCOMPARE(label->text(), QString::number(number));
    // isHidden() rather than !isVisible(): the prompt is not shown in this test, so no child would
    // be visible, whereas isHidden() is true only for a label hidden on its own account.
    QVERIFY(label->isHidden());
    QCOMPARE(label->font().family(), QStringLiteral("Times New Roman"));
    QCOMPARE(label->font().pointSize(), points);
    QCOMPARE(label->font().bold(), bold);
    QCOMPARE(label->font().italic(), italic);
    QVERIFY(!label->font().underline() && !label->font().strikeOut());
    // The style used for printing must be the label's own font and text colour.
    const PrintFont style = m_prompt->receiptStyles().style(number);
    QCOMPARE(style.font, label->font());
    QCOMPARE(style.color, label->palette().color(QPalette::WindowText));
}

void ReceiptPromptTest::yesCancelledLeavesThePromptOpenAndNoThenMarksMinus() {
    m_ui->printerAnswers << false;
    m_ui->onModal = [this](QDialog& d) {
        auto& prompt = static_cast<ReceiptPrompt&>(d);
        prompt.yesButton->click();
        // The inner function returns nothing, as QVERIFY needs. A failed check leaves only it, so
        // "Нет" is still clicked and the prompt still ends.
        [&] {
            QVERIFY(prompt.isVisible());
            QCOMPARE(m_main->cell(ColReceiptPrinted, 2), QString());
            QCOMPARE(m_streamsMade, 0);
        }();
        prompt.noButton->click();
        return prompt.result();
    };
    QDialog beneath;
    m_prompt->showForNewReceipt(beneath);
    QCOMPARE(m_ui->calls, (QStringList{"modal: ReceiptPrompt", "printer"}));
    QCOMPARE(m_main->cell(ColReceiptPrinted, 2), QStringLiteral("-"));
    QCOMPARE(m_main->cell(ColReceiptPrinted, 1), QString());
    // The mark is in the register file at once: it survives the program's end.
    QCOMPARE(storedMark(*m_dir, 2), QStringLiteral("-"));
    // Row 1 is stored as well, but without a mark; the helper would return "<no record 1>" if the
    // file were missing that record.
    QCOMPARE(storedMark(*m_dir, 1), QString());
    QVERIFY(!m_prompt->isVisible());
}

void ReceiptPromptTest::yesFailingTellsThePrinterFailure_data() {
    QTest::addColumn<bool>("hasPrinter");
    QTest::addColumn<QString>("beginFailure");
    QTest::addColumn<QStringList>("asked");
    // Without a default printer the print dialog is not even opened, so "printer" is absent from
    // the expected calls. The other two rows fail later, when the job begins.
    QTest::newRow("no default printer")
        << false << QString() << QStringList{"modal: ReceiptPrompt", "message: " + PrintFailed};
    QTest::newRow("printer not valid")
        << true << QStringLiteral("Printer selected is not valid")
        << QStringList{"modal: ReceiptPrompt", "printer", "message: " + PrintFailed};
    QTest::newRow("printing in progress")
        << true << QStringLiteral("Printing in progress")
        << QStringList{"modal: ReceiptPrompt", "printer", "message: " + PrintFailed};
}

void ReceiptPromptTest::yesFailingTellsThePrinterFailure() {
    QFETCH(bool, hasPrinter);
    QFETCH(QString, beginFailure);
    QFETCH(QStringList, asked);
    overridePrinterSystem(PrinterSystem{hasPrinter, false});
    if (!beginFailure.isEmpty())
        m_printed.beginFailure = beginFailure;
    m_ui->printerAnswers << true;
    bool stayedOpen = false;
    m_ui->onModal = [&](QDialog& d) {
        auto& prompt = static_cast<ReceiptPrompt&>(d);
        prompt.yesButton->click();
        // Noted before reject(), which hides the prompt: after a failure it must stay up so that
        // the user can answer again.
        stayedOpen = prompt.isVisible();
        prompt.reject(); // the close box
        return prompt.result();
    };
    QDialog beneath;
    m_prompt->showForNewReceipt(beneath);
    QVERIFY(stayedOpen);
    QCOMPARE(m_ui->calls, asked);
    QCOMPARE(m_main->cell(ColReceiptPrinted, 2), QString());
    // The rows were filled in memory only, so a missing file shows that the failure saved nothing.
    QVERIFY(!m_dir->exists(QStringLiteral("base.dat")));
    QVERIFY(!m_printed.open);
    QVERIFY(!PrinterLineStream::jobInProgress());
}

void ReceiptPromptTest::yesPrintsMarksPlusAndEndsTheNewReceiptDialog() {
    m_ui->printerAnswers << true;
    QDialog beneath;
    beneath.setObjectName(QStringLiteral("NewReceiptDialog"));
    bool beneathShown = false;
    m_ui->onModal = [&](QDialog& d) {
        auto& prompt = static_cast<ReceiptPrompt&>(d);
        // The new receipt dialog stays beneath the prompt while it is up.
        beneathShown = beneath.isVisible();
        prompt.yesButton->click();
        return prompt.result();
    };
    beneath.show();
    // One successful "Да" ends two dialogs: the prompt and the dialog beneath are both accepted,
    // and the mark is on disk at once.
    m_prompt->showForNewReceipt(beneath);
    QVERIFY(beneathShown);
    QCOMPARE(m_prompt->result(), int(QDialog::Accepted));
    QVERIFY(!beneath.isVisible());
    QCOMPARE(beneath.result(), int(QDialog::Accepted));
    QCOMPARE(m_main->cell(ColReceiptPrinted, 2), QStringLiteral("+"));
    QCOMPARE(storedMark(*m_dir, 2), QStringLiteral("+"));
    QCOMPARE(m_streamsMade, 1);
    QCOMPARE(m_printed.jobs, 1);
    QCOMPARE(m_printed.lines().at(1),
             QString(32, QLatin1Char(' ')) + QStringLiteral("Квитанция №2 от 22.12.2026г."));
    QVERIFY(m_printed.calls.contains(QStringLiteral("text телефон; ")));
    QVERIFY(m_printed.calls.contains(QStringLiteral("text зарядное устройство; ")));
    QVERIFY(!m_printed.calls.contains(QStringLiteral("text аккумулятор; ")));
}

// Closing the prompt is no answer: the mark stays empty rather than "-", yet the dialog beneath is
// closed all the same.
void ReceiptPromptTest::closeBoxWritesNoMark() {
    m_ui->onModal = [](QDialog& d) {
        d.close();
        return d.result();
    };
    QDialog beneath;
    beneath.show();
    m_prompt->showForNewReceipt(beneath);
    QCOMPARE(m_main->cell(ColReceiptPrinted, 2), QString());
    QVERIFY(!beneath.isVisible());
    QCOMPARE(m_streamsMade, 0);
}

// The menu takes the selected row, not the last one. A row already marked "+" goes through the
// same two questions and gives the same printout.
void ReceiptPromptTest::menuPrintsTheSelectedRow() {
    m_main->CurrentRow = 1;
    m_ui->confirmAnswers << true << true;
    m_ui->printerAnswers << true << true;
    m_prompt->printFromMenu();
    const QStringList first = m_printed.calls;
    // Only the calls are cleared; the job count runs on and reaches 2.
    m_printed.calls.clear();
    m_prompt->printFromMenu();
    QCOMPARE(m_ui->calls, (QStringList{"confirm: " + PrintQuestion, "printer",
                                       "confirm: " + PrintQuestion, "printer"}));
    QCOMPARE(m_printed.calls, first);
    QCOMPARE(m_printed.jobs, 2);
    QVERIFY(first.contains(QStringLiteral("text ") + QString(32, QLatin1Char(' ')) +
                           QStringLiteral("Квитанция №1")));
    QCOMPARE(m_main->cell(ColReceiptPrinted, 1), QStringLiteral("+"));
    QCOMPARE(m_main->cell(ColReceiptPrinted, 2), QString());
    QCOMPARE(storedMark(*m_dir, 1), QStringLiteral("+"));
}

void ReceiptPromptTest::menuOnAnEmptyRowSaysSo() {
    // Rows 1 and 2 are filled, so row 3 is empty, and the message comes before any confirmation.
    m_main->CurrentRow = 3;
    m_prompt->printFromMenu();
    QCOMPARE(m_ui->calls, QStringList{"message: " + EmptyRow});
    QCOMPARE(m_streamsMade, 0);
}

void ReceiptPromptTest::menuStopsUnlessConfirmed() {
    m_main->CurrentRow = 1;
    // Two confirmations but one printer answer: the refused first attempt never gets as far as the
    // print dialog.
    m_ui->confirmAnswers << false << true;
    m_ui->printerAnswers << false;
    m_prompt->printFromMenu(); // Cancel in the confirmation
    m_prompt->printFromMenu(); // Yes, then the print dialog cancelled
    QCOMPARE(m_ui->calls,
             (QStringList{"confirm: " + PrintQuestion, "confirm: " + PrintQuestion, "printer"}));
    QCOMPARE(m_streamsMade, 0);
    QCOMPARE(m_main->cell(ColReceiptPrinted, 1), QString());
}

void ReceiptPromptTest::menuFailureTellsThePrinterFailure() {
    m_main->CurrentRow = 1;
    m_ui->confirmAnswers << true;
    m_ui->printerAnswers << true;
    m_printed.beginFailure = QStringLiteral("Printer selected is not valid");
    m_prompt->printFromMenu();
    QCOMPARE(m_ui->calls.last(), "message: " + PrintFailed);
    // The mark is written only after a printout that succeeded.
    QCOMPARE(m_main->cell(ColReceiptPrinted, 1), QString());
    QVERIFY(!m_printed.open);
}

void ReceiptPromptTest::readsSettingsAsTheyStandNow() {
    m_main->FirmInfo = QStringLiteral("Фирма");
    // The heading is typed but not saved, so receiptOf() must read it from the open settings
    // window.
    m_settings->receiptTitleEdit->setText(QStringLiteral("Заголовок, набранный и не сохранённый"));
    QFont footer(QStringLiteral("Arial"));
    footer.setPointSize(14);
    m_settings->footerMemo->setFont(footer);
    QPalette palette = m_settings->footerMemo->palette();
    // The memo's text colour is printed too, as the colour of the footer font.
    palette.setColor(QPalette::Text, Qt::blue);
    m_settings->footerMemo->setPalette(palette);
    const QString longLine = QStringLiteral(
        "Гарантия распространяется только на замененные детали и не распространяется на "
        "механические повреждения");
    m_settings->footerMemo->setPlainText(QStringLiteral("Спасибо!\n") + longLine +
                                         QStringLiteral("\n"));

    const ReceiptContent r = m_prompt->receiptOf(1);
    QCOMPARE(r.firmInfo, QStringLiteral("Фирма"));
    QCOMPARE(r.heading, m_settings->receiptTitleEdit->text());
    // "Спасибо!" and at least two pieces of the long line, which is too wide for the memo.
    QVERIFY2(r.footerLines.size() >= 3, qPrintable(r.footerLines.join(QLatin1Char('|'))));
    QCOMPARE(r.footerLines.first(), QStringLiteral("Спасибо!"));
    // Joined without a separator, the pieces must give the paragraph back, so no character may be
    // lost where it wraps, not even a space.
    QCOMPARE(r.footerLines.mid(1).join(QString()), longLine);
    QCOMPARE(r.footerFont.font, footer);
    QCOMPARE(r.footerFont.color, QColor(Qt::blue));
    QCOMPARE(r.kit, QStringLiteral("ТА;Зар"));

    // Printed, the wrapped paragraph is as many footer lines as the memo shows.
    RecordingLineStream printed;
    PrintReceipt(printed, r, m_prompt->receiptStyles());
    QStringList footerLines;
    for (const QString& line : r.footerLines)
        footerLines << QString(16, QLatin1Char(' ')) + line;
    const QStringList lines = printed.lines();
    QCOMPARE(lines.mid(lines.size() - footerLines.size() - 1, footerLines.size()), footerLines);
    // The last font set is the one for the closing rule, so the footer's is the one before it.
    QCOMPARE(printed.fonts.at(printed.fonts.size() - 2), r.footerFont);
}

QTEST_MAIN(ReceiptPromptTest)
#include "tst_receipt_prompt.moc"
