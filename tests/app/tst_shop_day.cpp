// A shop's day through the program's real windows, from the first start on an empty folder to
// a restart at closing time. Each slot is the next step of the same day, on the same program
// and the same working folder, so what one window writes is what the next one reads: the
// settings that the printouts carry, the receipts that the report adds up, the files that the
// restart loads.
#include "app/program.h"
#include "intake/edit_issue_dialog.h"
#include "intake/editable_list.h"
#include "intake/new_receipt_dialog.h"
#include "platform/clock.h"
#include "platform/colour_value.h"
#include "printing/card_prompt.h"
#include "printing/print_dialog.h"
#include "printing/receipt_prompt.h"
#include "register/font_file.h"
#include "register/main_window.h"
#include "register/receipt_grid.h"
#include "reports/report_window.h"
#include "settings/about_box.h"
#include "settings/general_settings.h"
#include "settings/receipt_settings.h"
#include "settings/warranty_terms.h"
#include "tests/app/shop_day_support.h"
#include "tests/support/fake_clock.h"
#include "tests/support/pdf_text.h"
#include "tests/support/work_dir.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <QtTest>
#include <memory>

using namespace shopday;

namespace {
// The day on the fake clock while the first four receipts are taken in. It must agree with the
// date set in initTestCase. The clock later moves to the 23rd, but this text stays the intake day
// of those receipts.
const QString Today = QStringLiteral("22.12.2026");
const QString Firm = QStringLiteral("ООО \"Мобил-Сервис\", ул. Ленина 5");
const QString Master = QStringLiteral("Соколов Игорь Петрович");
const QString Contacts = QStringLiteral("тел. 8-900-123-45-67");
const QString Title = QStringLiteral("Спасибо, что выбрали нас!");
const QStringList Footer = {QStringLiteral("Диагностика бесплатно."),
                            QStringLiteral("Хранение 30 дней.")};
const QStringList Terms = {QStringLiteral("Гарантия только на выполненные работы."),
                           QStringLiteral("Не действует при следах влаги и ударов.")};
const QString Currency = QStringLiteral("руб.");
// The printed separator line. Printouts are compared line by line as whole strings, so the count
// of 130 dashes matters.
const QString Rule(130, QLatin1Char('-'));

// The fonts and the colour the master picks in the three font dialogs and the colour dialog.
FontChoice pixelFont(const char* face, int pixels, bool bold, bool italic, QColor colour) {
    QFont font(QString::fromLatin1(face));
    // The size is set in pixels, not points, so the height expected in the font file follows from
    // it without knowing the screen resolution: 13 pixels are stored as -13.
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setItalic(italic);
    return {font, colour};
}
// The three choices differ in size and colour, so an entry stored in the wrong slot of the font
// file shows up in warrantyTermsAndTableFont and again after the restart.
const FontChoice FooterFont = pixelFont("Arial", 15, false, true, QColor(0, 0, 128));
const FontChoice TermsFont = pixelFont("Times New Roman", 14, true, false, QColor(0, 100, 0));
const FontChoice TableFont = pixelFont("Arial", 13, true, false, QColor(Qt::black));
const QColor InRepairColour(255, 200, 0); // the master's own amber for phones in repair

// The receipts of the day, as the intake dialog is filled for them.
struct Intake {
    QString client, phone;
    // Also the index into Makers. Item 0 is the one the dialog has selected when it opens, so
    // takeIn does not pick it.
    int maker; // item of the manufacturer list
    QString model, imei, battery;
    // Also the index into Faults, with item 0 selected on opening in the same way.
    int fault; // item of the fault list
    QString price;
    bool charger;
};
// Receipts[n - 1] becomes receipt n in table row n, until deleteAMistakenReceipt removes the
// third. Later slots lean on these values: two client names share their first four letters for the
// search, and the third entry has the first fault and no charger, as the Enter way through the
// dialog requires.
const Intake Receipts[] = {
    {QStringLiteral("Петров Пётр"), QStringLiteral("8-912-345-67-89"), 3, QStringLiteral("E250"),
     QStringLiteral("354123456789012"), QStringLiteral("BL-5C"), 4, QStringLiteral("1500"), true},
    {QStringLiteral("Сидорова Анна"), QStringLiteral("-"), 0, QStringLiteral("3310"),
     QStringLiteral("351111111111111"), QString(), 1, QStringLiteral("800"), false},
    {QStringLiteral("Петренко Олег"), QStringLiteral("8-900-000-00-01"), 4, QStringLiteral("C115"),
     QStringLiteral("352222222222222"), QString(), 0, QString(), false},
    {QStringLiteral("Кузнецов Иван"), QStringLiteral("8-921-555-44-33"), 12,
     QStringLiteral("KG800"), QStringLiteral("353333333333333"), QString(), 5,
     QStringLiteral("600"), false},
};
// The order must match the items of the manufacturer list in the dialog, since one index both
// picks the item and builds the expected model cell. Index 12, used by the fourth receipt, is the
// last entry.
const char* const Makers[] = {
    "Nokia", "Siemens", "SonyEricsson", "Samsung",      "Motorola", "Ericsson", "Sony",
    "Fly",   "Sagem",   "Panasonic",    "Benq-Siemens", "Benq",     "LG"};
// In the order of the dialog's fault list, for the same reason: index 4 is both the item picked
// for receipt 1 and the text expected in its row and on its printouts.
const QStringList Faults = {QStringLiteral("не вкл."), QStringLiteral("вода"),
                            QStringLiteral("сеть"),    QStringLiteral("кнопки"),
                            QStringLiteral("дисплей"), QStringLiteral("шлейф")};

// Reads one table row as ColumnCount strings in column order. Rows count from 1 here, as in
// main.cell, while the model indexes used for the mouse clicks count from 0.
QStringList rowCells(MainWindow& main, int row) {
    QStringList cells;
    for (int c = 0; c < ColumnCount; ++c)
        cells << main.cell(c, row);
    return cells;
}

// The program's dialogs exist for as long as Program does and are hidden when closed, so this
// looks at visibility and not at existence. The main window is left out by its object name.
bool noWindowLeftOpen() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() != QLatin1String("MainWindow"))
            return false;
    return true;
}
} // namespace

// Qt Test runs the slots in the order of their declaration, and here that order is part of the
// test: the members below carry the program, the folder and the clock from slot to slot. A slot
// moved or run alone would miss what the earlier ones left, beginning with the program itself,
// which firstStartWithNoFiles creates.
class ShopDayTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void firstStartWithNoFiles();
    void receiptSettings();
    void warrantyTermsAndTableFont();
    void generalSettings();
    void takeInThePhonesOfTheDay();
    void markReadyThenIssueWithAWarranty();
    void issueWithoutRepairAndWithoutWarranty();
    void registerFileAsAnIndependentReaderSeesIt();
    void periodReport_data();
    void periodReport();
    void search_data();
    void search();
    void nextMorningTheIssuedReceiptKeepsItsDay();
    void printAReceiptFromTheMenu();
    void hiddenSaveAndLoadNeverRun();
    void deleteAMistakenReceipt();
    void restartOnTheSameFolder();
    void filesComeBackByteForByte_data();
    void filesComeBackByteForByte();
    void aboutBox();
    void eveningMistakes();
    void theDialogsInTheirOwnEventLoops();
    void anotherShopsFilesInOtherLetterCase();
    void cleanupTestCase();

private:
    // Dereferences without a check, so it may be called only between startProgram and the next
    // program.reset().
    MainWindow& main() { return *program->mainWindow; }
    void startProgram();
    void waitForDeferredStep();
    // Modal windows are driven by `drive` while they are shown, instead of a person.
    void answerModals(std::function<void(QDialog&)> drive);
    // Takes in one phone through "Новый"; the print prompt answered by `prompt`.
    // How the master goes through the new receipt dialog.
    enum class Way { Mouse, CtrlNThenMouse, EnterFromBoxToBox };
    void takeIn(const Intake& phone, const std::function<void(ReceiptPrompt&)>& prompt,
                Way way = Way::Mouse);
    // The dialog filled by typing into whatever has the focus, Enter moving it on.
    void typeAlongTheEnterChain(NewReceiptDialog& intake, const Intake& phone);
    // The fill colour the grid paints in a receipt row, beside the text of its battery number.
    QColor paintedFill(int row);
    QStringList expectedRow(int receipt) const;
    // Printouts go into the working folder, next to the data files of the program.
    QString pdf(const QString& name) const { return dir->file(name); }

    // Members are destroyed in reverse order: the program goes before the clock, the dialog
    // recorder and the folder it was running with. Keep the program declared after those three.
    std::unique_ptr<WorkDir> dir;
    std::unique_ptr<PdfUi> ui;
    std::unique_ptr<FakeClock> clock;
    std::unique_ptr<Program> program;
    // What the day left in the table, the files and the settings before the restart.
    QList<QStringList> rowsBefore;
    // Filled in restartOnTheSameFolder under the lower-case file names. filesComeBackByteForByte
    // compares with it, and the second shop borrows its font file.
    QMap<QString, QByteArray> filesBefore;
};

void ShopDayTest::initTestCase() {
    // A skip in initTestCase skips the test slots after it as well, so none of them has to check
    // for the tool again.
    if (!havePdfToText())
        QSKIP("pdftotext (poppler-utils) is needed to read the printouts back");
    prepareApplication();
    dir = std::make_unique<WorkDir>();
    ui = std::make_unique<PdfUi>();
    // The clock is set before a Program exists, so the first start already sees the morning of
    // 22.12.2026, the date in Today.
    clock = std::make_unique<FakeClock>(QDateTime(QDate(2026, 12, 22), QTime(9, 0, 0)));
    forgetPrinterChoice();
}

void ShopDayTest::startProgram() {
    // make_unique builds the new Program before the assignment destroys an old one. A restart
    // therefore calls program.reset() first, or two programs would exist at once on the same
    // folder.
    program = std::make_unique<Program>();
    main().show();
    // The clicks and the colour checks need a window that is really on the screen. A failed
    // QVERIFY leaves only this helper: the failure is recorded, but the calling slot goes on.
    QVERIFY(QTest::qWaitForWindowExposed(&main()));
}

// Replaces the driver of the previous slot. Drivers capture locals of their slot by reference, and
// the last one stays installed after that slot has returned, so a slot that opens a modal window
// must install its own first.
void ShopDayTest::answerModals(std::function<void(QDialog&)> drive) {
    ui->onModal = [drive = std::move(drive)](QDialog& shown) {
        drive(shown);
        // The answer is whatever result the dialog's own buttons left, so a driver ends a dialog
        // by clicking in it and not by returning a value.
        return shown.result();
    };
}

// Loading leaves a step to a timer. The first wait lets that timer run out, the second lets the
// date text reach the day of the fake clock. Both process events while they poll, and both fail
// after the usual QTRY timeout.
void ShopDayTest::waitForDeferredStep() {
    QTRY_VERIFY(!main().deferredStepTimer->isActive());
    QTRY_COMPARE(main().TodayText, dateText(clock->now().date()));
}

void ShopDayTest::firstStartWithNoFiles() {
    QVERIFY(QDir(dir->path()).isEmpty());
    startProgram();
    // A missing register is reported once and the program still comes up, with an empty table and
    // receipt number 1 as the next to give.
    QCOMPARE(ui->calls, QStringList{QStringLiteral("message: Ошибка при открытии базы.")});
    // shownRowCount includes the header and the table keeps one blank row when it has no records:
    // 1 + 1 = 2. The model counts only that blank row, hence 1 below. With four receipts the same
    // count is 5.
    QCOMPARE(main().table().shownRowCount(), 2);
    QCOMPARE(main().grid().model()->rowCount(), 1);
    QCOMPARE(main().RecordCount, 0);
    QCOMPARE(main().NextReceiptNo, 1);
    waitForDeferredStep();
    QCOMPARE(main().clockDateLabel->text(), Today);
    QVERIFY(program->receiptSettings->footerMemo->toPlainText().isEmpty());
    QVERIFY(program->warrantyTerms->termsMemo->toPlainText().isEmpty());
    QVERIFY2(QDir(dir->path()).isEmpty(), "a start with no files writes none");
    screenshot(QStringLiteral("01-first-start"));
    // Slots compare the whole list of recorded calls, so what this one recorded is dropped before
    // the next begins.
    ui->calls.clear();
}

void ShopDayTest::receiptSettings() {
    ReceiptSettingsDialog& settings = *program->receiptSettings;
    // The answer is queued before the action is triggered, because the font button is pressed by
    // the driver while trigger() is still running.
    ui->fontAnswers << FooterFont;
    answerModals([&](QDialog& shown) {
        // A modal window that was not expected is left alone here. Its entry in ui->calls then
        // fails the comparison after the trigger.
        if (&shown != &settings)
            return;
        typeText(settings.firmInfoEdit, Firm);
        typeText(settings.masterNameEdit, Master);
        typeText(settings.masterContactsEdit, Contacts);
        typeText(settings.receiptTitleEdit, Title);
        QTest::mouseClick(settings.footerFontButton, Qt::LeftButton); // "Шрифт"
        typeLines(settings.footerMemo, Footer);
        screenshot(QStringLiteral("02-receipt-settings"));
        QTest::mouseClick(settings.okButton, Qt::LeftButton); // "Ок"
    });
    main().receiptSettingsAction->trigger();
    // The dialog is recorded when it opens, so it comes before the font dialog that was opened
    // from inside it.
    QCOMPARE(ui->calls, QStringList({"modal: ReceiptSettingsDialog", "font"}));
    QVERIFY(!settings.isVisible());
    QCOMPARE(main().FirmInfo, Firm);
    QCOMPARE(main().MasterName, Master);
    QCOMPARE(main().MasterContacts, Contacts);
    QCOMPARE(main().ReceiptTitle, Title);
    // The footer file holds the lines in Windows-1251 with CR LF after each, the last included:
    // two lines give two line ends.
    QCOMPARE(dir->read(QStringLiteral("kvit.dat")),
             windows1251(Footer.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    // The font file is written as soon as one font is chosen, although the terms and table fonts
    // have not been touched yet.
    QCOMPARE(dir->read(QStringLiteral("font.dat")).size(), 144);
    // No receipt yet: the register is saved empty.
    QVERIFY(dir->exists(QStringLiteral("base.dat")));
    // The file is RecordCount times RecordSize bytes long, so with no receipts it exists but is
    // empty. The firm, the master and the title are stored inside the receipt records, so for now
    // they are only in the main window.
    QCOMPARE(dir->read(QStringLiteral("base.dat")).size(), 0);
    ui->calls.clear();
}

void ShopDayTest::warrantyTermsAndTableFont() {
    WarrantyTermsDialog& terms = *program->warrantyTerms;
    ui->fontAnswers << TermsFont;
    answerModals([&](QDialog& shown) {
        if (&shown != &terms)
            return;
        QTest::mouseClick(terms.termsFontButton, Qt::LeftButton); // "Шрифт"
        typeLines(terms.termsMemo, Terms);
        QTest::mouseClick(terms.okButton, Qt::LeftButton); // "Ok"
    });
    // trigger() returns after the driver has closed the dialog, so the checks that follow see the
    // finished state: a hidden dialog and a written file.
    main().warrantyTermsAction->trigger();
    QVERIFY(!terms.isVisible());
    QCOMPARE(dir->read(QStringLiteral("garant.dat")),
             windows1251(Terms.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));

    // The table font is chosen from the main window, outside any modal dialog, so its answer is
    // queued separately. The two "font" entries below are the terms font and then this one.
    ui->fontAnswers << TableFont;
    QTest::mouseClick(main().tableFontButton, Qt::LeftButton); // "Шрифт таблицы"
    QCOMPARE(ui->calls, QStringList({"modal: WarrantyTermsDialog", "font", "font"}));
    QCOMPARE(main().grid().font().family(), TableFont.font.family());
    QCOMPARE(main().grid().font().pixelSize(), 13);

    // All three fonts in the file, each as chosen.
    const std::optional<FontRecord> stored =
        decodeFontRecord(dir->read(QStringLiteral("font.dat")));
    // The decoder returns an optional, and the references below read through it, so an undecodable
    // file has to stop the slot here.
    QVERIFY(stored);
    const FontEntry& table = stored->entries[TableFontSlot];
    const FontEntry& termsEntry = stored->entries[TermsFontSlot];
    const FontEntry& footer = stored->entries[FooterFontSlot];
    QCOMPARE(table.face, QStringLiteral("Arial"));
    // Heights are stored as negative pixel sizes: the 13 pixels of TableFont become -13, and in
    // the same way 14 and 15 become -14 and -15.
    QCOMPARE(table.height, -13);
    // Style 1 stands for the bold table and terms fonts, and 2 for the italic footer font.
    QCOMPARE(table.style, quint8(1));
    QCOMPARE(termsEntry.face, QStringLiteral("Times New Roman"));
    QCOMPARE(termsEntry.height, -14);
    QCOMPARE(termsEntry.style, quint8(1));
    QCOMPARE(footer.face, QStringLiteral("Arial"));
    QCOMPARE(footer.height, -15);
    QCOMPARE(footer.style, quint8(2));
    // Colours are numbers with red in the low byte, then green, then blue. The footer's QColor(0,
    // 0, 128) therefore reads 0x800000, and the terms' QColor(0, 100, 0) reads 0x006400.
    QCOMPARE(stored->colors[TableFontSlot], 0x000000u);
    QCOMPARE(stored->colors[TermsFontSlot], 0x006400u);
    QCOMPARE(stored->colors[FooterFontSlot], 0x800000u);
    ui->calls.clear();
}

void ShopDayTest::generalSettings() {
    GeneralSettingsDialog& general = *program->generalSettings;
    ui->colourAnswers << InRepairColour;
    answerModals([&](QDialog& shown) {
        if (&shown != &general)
            return;
        // Nothing has set the colours yet, so these are the values of a fresh start: row filling
        // is on and the swatches can be clicked. The swatch click below depends on the enabled
        // group.
        QVERIFY(general.rowFillCheck->isChecked());
        QVERIFY(general.coloursGroup->isEnabled());
        typeText(general.currencyEdit, Currency);
        QTest::mouseClick(general.inRepairSwatch, Qt::LeftButton); // "Телефон на ремонте"
        screenshot(QStringLiteral("03-general-settings"));
        QTest::mouseClick(general.okButton, Qt::LeftButton); // "Ок"
    });
    main().generalSettingsAction->trigger();
    QCOMPARE(ui->calls, QStringList({"modal: GeneralSettingsDialog", "colour"}));
    QVERIFY(!general.isVisible());
    // The currency typed in the settings has to reach the label of the new receipt dialog without
    // a restart.
    QCOMPARE(program->newReceiptDialog->currencyLabel->text(), Currency);
    const QByteArray colours = dir->read(QStringLiteral("color.dat"));
    QCOMPARE(colours.toHex(' '),
             QByteArray("00 80 00 00 ff 00 00 00 ff c8 00 00 0b 00 00 ff 01 00 00 00"));
    // Amber is red 255, green 200, blue 0. With red in the low byte that is 0x00C8FF, which lies
    // in the file low byte first as ff c8 00 00, the third group of four above.
    QCOMPARE(main().colours.inRepair, 0x00C8FFu);
    ui->calls.clear();
}

QColor ShopDayTest::paintedFill(int row) {
    ReceiptGrid& grid = main().grid();
    // `row` counts from 1 and the model from 0. The cell has to lie inside the visible part of the
    // grid, because its coordinates are looked up in a picture of the viewport alone.
    const QRect cell = grid.visualRect(main().table().index(row - 1, ColBatteryNo));
    // Right of any text the cell holds, inside its grid lines.
    return grid.viewport()->grab().toImage().pixelColor(cell.right() - 3, cell.center().y());
}

void ShopDayTest::typeAlongTheEnterChain(NewReceiptDialog& intake, const Intake& phone) {
    // Waits until the box has the focus and then presses Enter in it. The wait is the real check
    // of the chain: if Enter moved the cursor to some other box, the next call times out.
    const auto enterIn = [](QWidget* box) {
        QTRY_COMPARE(QApplication::focusWidget(), box);
        QTest::keyClick(box, Qt::Key_Return);
    };
    // The dialog opens for the next receipt with the cursor in the client's name, where the
    // master starts typing, wherever the previous receipt left it (here on "ОК").
    QTRY_COMPARE(QApplication::focusWidget(), intake.clientNameEdit);
    typeText(intake.clientNameEdit, phone.client);
    enterIn(intake.clientNameEdit);
    QTRY_COMPARE(QApplication::focusWidget(), intake.clientPhoneEdit);
    QTest::keyClicks(intake.clientPhoneEdit, phone.phone);
    enterIn(intake.clientPhoneEdit);
    // The manufacturer typed over the selected "Nokia".
    QTRY_COMPARE(QApplication::focusWidget(), intake.manufacturerBox);
    QTest::keyClick(intake.manufacturerBox, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(intake.manufacturerBox, QString::fromLatin1(Makers[phone.maker]));
    enterIn(intake.manufacturerBox);
    // keyClicks sends the text straight to the box whether or not it has the focus. The enterIn
    // after it confirms that the cursor had come here by itself.
    QTest::keyClicks(intake.modelEdit, phone.model);
    enterIn(intake.modelEdit);
    QTest::keyClicks(intake.imeiEdit, phone.imei);
    enterIn(intake.imeiEdit);
    QTest::keyClicks(intake.batteryNoEdit, phone.battery);
    enterIn(intake.batteryNoEdit);
    enterIn(intake.faultBox); // the first fault, as selected
    QTest::keyClicks(intake.priceEdit, phone.price);
    enterIn(intake.priceEdit); // presses "ОК"
}

// Takes one phone in from opening the dialog to closing the print prompt. A single driver serves
// both dialogs and tells them apart by address. The caller chooses the answer to the prompt, and
// with it whether something is printed.
void ShopDayTest::takeIn(const Intake& phone, const std::function<void(ReceiptPrompt&)>& prompt,
                         Way way) {
    NewReceiptDialog& intake = *program->newReceiptDialog;
    ReceiptPrompt& printPrompt = *program->receiptPrompt;
    answerModals([&](QDialog& shown) {
        if (&shown == &intake && way == Way::EnterFromBoxToBox) {
            // The Enter way changes neither the fault nor the kit marks, so it suits only a phone
            // whose data match what the dialog shows on opening. These two checks stop a wrong
            // choice of phone before anything is typed.
            QCOMPARE(phone.fault, 0);
            QCOMPARE(phone.charger, intake.kitChargerCheck->isChecked());
            typeAlongTheEnterChain(intake, phone);
        } else if (&shown == &intake) {
            typeText(intake.clientNameEdit, phone.client);
            QTest::keyClicks(intake.clientPhoneEdit, phone.phone);
            // Item 0 is not picked because a newly opened dialog must already show it. Receipt 2
            // tests this: it relies on item 0 right after receipt 1 was taken in with item 3.
            if (phone.maker != 0)
                pickItem(intake.manufacturerBox, phone.maker);
            QTest::keyClicks(intake.modelEdit, phone.model);
            QTest::keyClicks(intake.imeiEdit, phone.imei);
            QTest::keyClicks(intake.batteryNoEdit, phone.battery);
            if (phone.fault != 0)
                pickItem(intake.faultBox, phone.fault);
            QTest::keyClicks(intake.priceEdit, phone.price);
            // A click flips the mark, so it is made only when the present state differs from the
            // wanted one.
            if (intake.kitChargerCheck->isChecked() != phone.charger)
                clickMark(intake.kitChargerCheck);
            if (phone.charger)
                screenshot(QStringLiteral("04-new-receipt"));
            QTest::mouseClick(intake.okButton, Qt::LeftButton); // "ОК"
        } else if (&shown == &printPrompt) {
            // The receipt is already in the register when the prompt asks.
            QCOMPARE(dir->read(QStringLiteral("base.dat")).size(),
                     qsizetype(main().RecordCount) * RecordSize);
            // The callback has to press one of the prompt's buttons, since the prompt is expected
            // to be hidden when takeIn ends. When it presses "Да", the printout goes to
            // ui->nextPdf, which the caller must have set.
            prompt(printPrompt);
        }
    });
    // Only the Ctrl+N way opens the dialog by key. The Enter way starts with the button like the
    // mouse way and differs inside the dialog.
    if (way == Way::CtrlNThenMouse)
        QTest::keyClick(&main(), Qt::Key_N, Qt::ControlModifier); // "Новая квитанция"
    else
        QTest::mouseClick(main().newReceiptButton, Qt::LeftButton); // "Новый"
    // Opening, filling and answering all happen within the click or key press above, so both
    // dialogs must be hidden by now.
    QVERIFY(!intake.isVisible());
    QVERIFY(!printPrompt.isVisible());
}

// Builds the 17 cells of a receipt as its intake leaves them, in column order and not yet issued.
// The printed mark is left blank, because it depends on the answer to the prompt. Callers
// overwrite the cells that later steps changed.
QStringList ShopDayTest::expectedRow(int receipt) const {
    const Intake& p = Receipts[receipt - 1];
    // Phone and battery are marked when the dialog opens and takeIn leaves those marks alone, so
    // only the charger varies. Receipt 1 gives "ТА;АКБ;Зар", the other three "ТА;АКБ".
    QString kit = QStringLiteral("ТА;АКБ");
    if (p.charger)
        kit += QStringLiteral(";Зар");
    return {QString::number(receipt),
            p.client,
            p.phone,
            QString::fromLatin1(Makers[p.maker]) + QLatin1Char(' ') + p.model,
            p.imei,
            p.battery,
            Faults[p.fault],
            Today,
            p.price,
            QString(),
            QStringLiteral("-"),
            kit,
            QString(),
            QString(),
            QString(),
            QString(),
            QString()};
}

void ShopDayTest::takeInThePhonesOfTheDay() {
    // The first phone's receipt goes to the client on paper.
    ui->nextPdf = pdf(QStringLiteral("receipt-1.pdf"));
    // The prompt must open with the focus on "Да", so that Enter alone would print. The click then
    // sends the receipt to the PDF named above.
    takeIn(Receipts[0], [](ReceiptPrompt& prompt) {
        QCOMPARE(prompt.focusWidget(), prompt.yesButton);
        screenshot(QStringLiteral("05-print-prompt"));
        QTest::mouseClick(prompt.yesButton, Qt::LeftButton); // "Да"
    });
    QCOMPARE(ui->calls,
             QStringList({"modal: NewReceiptDialog", "modal: ReceiptPrompt", "printer"}));
    QStringList first = expectedRow(1);
    // Answering "Да" leaves "+" in the printed column, and "Нет" leaves "-", as the loop below
    // expects.
    first[ColReceiptPrinted] = QStringLiteral("+");
    QCOMPARE(rowCells(main(), 1), first);

    const PdfText printed = pdfText(ui->nextPdf);
    QCOMPARE(printed.pages, 1);
    // The paper spells the kit out in words where the table holds abbreviations: "ТА;АКБ;Зар"
    // becomes phone, battery and charger, each followed by a semicolon.
    QCOMPARE(
        printed.lines,
        QStringList({"Квитанция №1 от 22.12.2026г.", Firm, Master, Contacts, "Ф.И.О.: Петров Пётр",
                     "Модель телефона: Samsung E250", "IMEI: 354123456789012", "№ АКБ: BL-5C",
                     "Комплектность: телефон; аккумулятор; зарядное устройство;",
                     "Заявленая неисправность: дисплей", "Подпись мастера____________", Rule, Title,
                     Footer[0], Footer[1], Rule}));
    keepPages(ui->nextPdf, QStringLiteral("receipt-1"));

    // Three more phones; the clients take no paper receipt.
    for (int n = 2; n <= 4; ++n) {
        ui->calls.clear();
        // Receipt 2 goes in by mouse, receipt 3 along the Enter chain and receipt 4 by Ctrl+N. The
        // row expected afterwards is built the same way for the three, so the way in must make no
        // difference to the result.
        takeIn(
            Receipts[n - 1],
            [](ReceiptPrompt& prompt) {
                QTest::mouseClick(prompt.noButton, Qt::LeftButton); // "Нет"
            },
            n == 4   ? Way::CtrlNThenMouse
            : n == 3 ? Way::EnterFromBoxToBox
                     : Way::Mouse);
        // No "printer" entry follows when the answer is "Нет".
        QCOMPARE(ui->calls, QStringList({"modal: NewReceiptDialog", "modal: ReceiptPrompt"}));
        QStringList row = expectedRow(n);
        row[ColReceiptPrinted] = QStringLiteral("-");
        QCOMPARE(rowCells(main(), n), row);
    }
    QCOMPARE(main().RecordCount, 4);
    QCOMPARE(main().NextReceiptNo, 5);
    // Four receipts and the header make 5. The blank row of the empty table has been used up by
    // the first receipt.
    QCOMPARE(main().table().shownRowCount(), 5);
    screenshot(QStringLiteral("06-four-receipts"));
    ui->calls.clear();
}

void ShopDayTest::markReadyThenIssueWithAWarranty() {
    EditIssueDialog& issue = *program->editIssueDialog;
    ReceiptGrid& grid = main().grid();
    // Noon: the repair is done; the master double-clicks the row and marks it ready.
    answerModals([&](QDialog& shown) {
        if (&shown != &issue)
            return;
        QCOMPARE(issue.clientNameEdit->text(), Receipts[0].client);
        clickMark(issue.readyRadio); // "Телефон готов"
        QTest::keyClicks(issue.costEdit, QStringLiteral("400"));
        QTest::mouseClick(issue.okButton, Qt::LeftButton); // "OK"
    });
    const QRect firstRow = grid.visualRect(main().table().index(0, ColClient));
    // A single click selects the row before the double click opens it.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, firstRow.center());
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, firstRow.center());
    QCOMPARE(ui->calls, QStringList{"modal: EditIssueDialog"});
    // The model index 0 clicked above is row 1 for CurrentRow and main.cell.
    QCOMPARE(main().CurrentRow, 1);
    QCOMPARE(main().cell(ColReady, 1), QStringLiteral("OK"));
    QCOMPARE(main().cell(ColCost, 1), QStringLiteral("400"));
    // Ready and issued are separate states. The issue cell stays empty until "Телефон выдан" is
    // marked on the second visit.
    QCOMPARE(main().cell(ColIssued, 1), QString());

    // The client comes; "Выдать" on the selected row, with three months of warranty.
    ui->calls.clear();
    ui->nextPdf = pdf(QStringLiteral("card-1.pdf"));
    answerModals([&](QDialog& shown) {
        if (&shown == &issue) {
            // The dialog is opened a second time for the same row and must show what the first
            // visit saved, so only the remaining fields are filled in.
            QVERIFY(issue.readyRadio->isChecked());
            QCOMPARE(issue.costEdit->text(), QStringLiteral("400"));
            QTest::keyClicks(issue.chargedEdit, QStringLiteral("1500"));
            clickMark(issue.issuedCheck); // "Телефон выдан"
            QTest::keyClicks(issue.warrantyCountEdit, QStringLiteral("3"));
            pickItem(issue.warrantyUnitBox, 1); // "месяцев"
            typeText(issue.worksDoneEdit, QStringLiteral("замена дисплея"));
            screenshot(QStringLiteral("07-issue"));
            QTest::mouseClick(issue.okButton, Qt::LeftButton); // "OK"
        } else if (&shown == program->cardPrompt) {
            // Like the receipt prompt, the card prompt must open with the focus on "Да".
            QCOMPARE(program->cardPrompt->focusWidget(), program->cardPrompt->yesButton);
            screenshot(QStringLiteral("08-card-prompt"));
            QTest::mouseClick(program->cardPrompt->yesButton, Qt::LeftButton); // "Да"
        }
    });
    QTest::mouseClick(main().issueButton, Qt::LeftButton); // "Выдать"
    // The card prompt follows the issue dialog because this issue has a warranty. The next slot
    // issues without one and gets no prompt.
    QCOMPARE(ui->calls, QStringList({"modal: EditIssueDialog", "modal: CardPrompt", "printer"}));
    QVERIFY(!issue.isVisible());
    QVERIFY(!program->cardPrompt->isVisible());
    QCOMPARE(main().cell(ColIssued, 1), Today);
    QCOMPARE(main().cell(ColReady, 1), QStringLiteral("OK"));
    QCOMPARE(main().cell(ColCharged, 1), QStringLiteral("1500"));
    // The unit is put in the form that fits the count: 3 with the list item "месяцев" is stored as
    // "3 месяца".
    QCOMPARE(main().cell(ColWarranty, 1), QStringLiteral("3 месяца"));
    QCOMPARE(main().cell(ColWorksDone, 1), QStringLiteral("замена дисплея"));

    const PdfText card = pdfText(ui->nextPdf);
    QCOMPARE(card.pages, 1);
    // The end of the warranty is counted from the day of issue: 22.12.2026 plus three months is
    // 22.03.2027. The line with the works done is there because that field was filled in. The card
    // printed for the second shop has none.
    QCOMPARE(card.lines,
             QStringList({"Гарантийный талон", Firm,
                          "Дата выдачи: 22.12.2026г. гарантийный срок работы телефона: 3 месяца",
                          "Гарантия действует до 22.03.2027 г.", "Ф.И.О.: Петров Пётр",
                          "Модель телефона: Samsung E250", "IMEI: 354123456789012",
                          "Заявленная неисправность: дисплей", "Выполненные работы: замена дисплея",
                          "Подпись мастера_____________", Rule, "Гарантийные обязательства",
                          Terms[0], Terms[1], Rule}));
    keepPages(ui->nextPdf, QStringLiteral("card-1"));
    ui->calls.clear();
}

void ShopDayTest::issueWithoutRepairAndWithoutWarranty() {
    EditIssueDialog& issue = *program->editIssueDialog;
    // Grid rows count the header as row 0, so 2 is the second receipt.
    main().grid().selectGridRow(2);
    answerModals([&](QDialog& shown) {
        if (&shown != &issue)
            return;
        QCOMPARE(issue.clientNameEdit->text(), Receipts[1].client);
        clickMark(issue.noRepairRadio);                             // "Без ремонта"
        QTest::keyClicks(issue.chargedEdit, QStringLiteral("200")); // the diagnosis
        clickMark(issue.issuedCheck);
        pickItem(issue.warrantyUnitBox, 3); // "<без гарантии>"
        QTest::mouseClick(issue.okButton, Qt::LeftButton);
    });
    QTest::mouseClick(main().issueButton, Qt::LeftButton);
    QCOMPARE(ui->calls, QStringList{"modal: EditIssueDialog"}); // no card without a warranty
    // "X" marks a phone given back without repair, where a finished one has "OK". The cost stays
    // empty, and the 200 charged still counts in the report.
    QCOMPARE(main().cell(ColReady, 2), QStringLiteral("X"));
    QCOMPARE(main().cell(ColIssued, 2), Today);
    QCOMPARE(main().cell(ColWarranty, 2), QString());
    QCOMPARE(main().cell(ColCost, 2), QString());
    QCOMPARE(main().cell(ColCharged, 2), QStringLiteral("200"));
    // The rows in their state colours: the master's amber in repair, issued in the system's
    // inactive border colour; row 2 is the selected one.
    QCOMPARE(paintedFill(3), InRepairColour);
    QCOMPARE(paintedFill(4), InRepairColour);
    // The stored value for issued rows goes through colourFromValue, as it names a system colour
    // and not fixed red, green and blue parts.
    QCOMPARE(paintedFill(1), colourFromValue(0xFF00000B));
    // Row 2 is issued as well, but it is selected, and the selection colour wins over the state
    // colour.
    QCOMPARE(paintedFill(2), QColor(Qt::blue));
    screenshot(QStringLiteral("09-issued"));
    ui->calls.clear();
}

// Rebuilds each record with the test's own registerRecord and compares it field by field with what
// the program wrote. What the file must hold thus comes from the day's data and not from the
// program's reader.
void ShopDayTest::registerFileAsAnIndependentReaderSeesIt() {
    const QByteArray file = dir->read(QStringLiteral("base.dat"));
    QCOMPARE(file.size(), 4 * RecordSize);
    const StoredSettings settings{Firm, Master, Contacts, Title, Currency, 5};
    for (int n = 1; n <= 4; ++n) {
        // Starts from the row as taken in and adds what the two issue slots changed. Receipts 3
        // and 4 keep their intake values.
        QStringList cells = expectedRow(n);
        cells[ColReceiptPrinted] = n == 1 ? QStringLiteral("+") : QStringLiteral("-");
        if (n == 1) {
            cells[ColIssued] = Today;
            cells[ColReady] = QStringLiteral("OK");
            cells[ColCost] = QStringLiteral("400");
            cells[ColCharged] = QStringLiteral("1500");
            cells[ColWarranty] = QStringLiteral("3 месяца");
            cells[ColWorksDone] = QStringLiteral("замена дисплея");
        } else if (n == 2) {
            cells[ColIssued] = Today;
            cells[ColReady] = QStringLiteral("X");
            cells[ColCharged] = QStringLiteral("200");
        }
        // Records have a fixed length and no header before them, so record n starts at (n - 1) *
        // RecordSize.
        const QByteArray record = file.mid((n - 1) * RecordSize, RecordSize);
        QStringList fields = recordFields(record);
        QStringList expected = recordFields(registerRecord(cells, settings));
        // Only the last record must carry the next receipt number; one before it keeps the
        // number of its last save, from its intake (n + 1) on.
        const qint32 next = qFromLittleEndian<qint32>(record.constData() + NextNumberOffset);
        QVERIFY2(n == 4 ? next == 5 : next >= n + 1 && next <= 5,
                 qPrintable(QStringLiteral("record %1 carries next %2").arg(n).arg(next)));
        // The last field is the next receipt number, already checked against its range above. It
        // is dropped from both lists, because the expected record carries 5 while an earlier
        // record may hold a smaller number.
        fields.removeLast();
        expected.removeLast();
        QCOMPARE(fields, expected);
    }
}

void ShopDayTest::periodReport_data() {
    QTest::addColumn<int>("day");   // item of the day box, 0 "--"
    QTest::addColumn<int>("month"); // item of the month box, -1: as the opening chose it
    QTest::addColumn<QStringList>("shown");
    // Only the two issued receipts count. Cost is 400 from the first, as the second has none.
    // Charged is 1500 + 200 = 1700, the total is 1700 - 400 = 1300, and the average is 1300 / 2 =
    // 650.
    const QStringList today = {"2 шт.", "400 руб.", "1700 руб.", "650 руб.", "1300 руб."};
    const QStringList nothing = {"0 шт.", "0 руб.", "0 руб.", "0 руб.", "0 руб."};
    QTest::newRow("today") << 22 << -1 << today;
    QTest::newRow("this month") << 0 << -1 << today;
    // The day list begins with "--", so item 22 is the 22nd. The month list begins with January at
    // item 0, so 10 is November, and 12, the item after December, takes the whole year.
    QTest::newRow("this year") << 0 << 12 << today;
    QTest::newRow("yesterday") << 21 << -1 << nothing;
    QTest::newRow("last month") << 0 << 10 << nothing;
}

void ShopDayTest::periodReport() {
    QFETCH(int, day);
    QFETCH(int, month);
    QFETCH(QStringList, shown);
    ReportWindow& report = *program->reportWindow;
    QStringList texts;
    QString openedMonth, openedYear;
    answerModals([&](QDialog& dialog) {
        if (&dialog != &report)
            return;
        // The opening values are only noted here and checked after the dialog has closed. A
        // QCOMPARE that fails inside a driver would leave the driver and not the slot.
        openedMonth = report.monthBox->currentText();
        openedYear = report.yearBox->currentText();
        if (report.dayBox->currentIndex() != day)
            pickItem(report.dayBox, day);
        if (month >= 0)
            pickItem(report.monthBox, month);
        QTest::mouseClick(report.showButton, Qt::LeftButton); // "Показать"
        for (QLabel* value :
             {report.countValueLabel, report.costValueLabel, report.chargedValueLabel,
              report.averageValueLabel, report.totalValueLabel}) {
            // The value labels must be visible once "Показать" is pressed. After the window is
            // closed they must be hidden again, which is checked at the end for the count.
            QVERIFY(value->isVisible());
            texts << value->text();
        }
        if (day == 22)
            screenshot(QStringLiteral("10-report"));
        QTest::mouseClick(report.cancelButton, Qt::LeftButton); // "Отмена"
    });
    // F1 opens the report from the main window. eveningMistakes opens the same window through its
    // menu action.
    QTest::keyClick(&main(), Qt::Key_F1);
    QCOMPARE(ui->calls, QStringList{"modal: ReportWindow"});
    QVERIFY(!report.isVisible());
    QCOMPARE(openedMonth, QStringLiteral("12"));
    QCOMPARE(openedYear, QStringLiteral("2026"));
    QCOMPARE(texts, shown);
    QVERIFY(!report.countValueLabel->isVisible());
    ui->calls.clear();
}

void ShopDayTest::search_data() {
    QTest::addColumn<int>("field"); // item of the search field list
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("rows"); // selected after typing, then after each "Далее->"
    QTest::addColumn<int>("notFound");    // "Не найдено!" messages
    QTest::newRow("number") << 0 << "3" << QList<int>{3} << 0;
    // The search runs at each typed letter and begins at the top: with row 4 selected, the four
    // letters still end on row 1, and "Далее->" then goes down to row 3.
    QTest::newRow("client and next") << 1 << "Петр" << QList<int>{1, 3} << 0;
    // Only one client matches. "Далее->" finds nothing further, leaves row 2 selected and reports
    // it once.
    QTest::newRow("client past the last") << 1 << "Сидор" << QList<int>{2, 2} << 1;
    // Letter case counts in the search. None of the four typed letters leads to a match, so the
    // message comes four times, once for each letter.
    QTest::newRow("client, other letter case") << 1 << "кузн" << QList<int>{} << 4;
    QTest::newRow("telephone") << 2 << "8-921" << QList<int>{4} << 0;
    QTest::newRow("IMEI") << 4 << "3511" << QList<int>{2} << 0;
    // The same date stands in each of the four rows, so three presses of "Далее->" walk through
    // the table in order.
    QTest::newRow("intake date") << 6 << Today << QList<int>{1, 2, 3, 4} << 0;
}

void ShopDayTest::search() {
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(QList<int>, rows);
    QFETCH(int, notFound);
    QTest::mouseClick(main().clearSearchButton, Qt::LeftButton); // "Очистить"
    // Gives each data row the same starting point. It is also the row that must still be selected
    // when nothing is found.
    main().grid().selectGridRow(4);
    main().searchFieldBox->setCurrentIndex(field);
    ui->calls.clear();
    main().searchEdit->setFocus();
    typeText(main().searchEdit, text);
    QList<int> found;
    // With no match expected there is no row to note, and the check falls to the selection below.
    // Otherwise one row is noted after typing and one after each of the rows.size() - 1 presses.
    if (!rows.isEmpty()) {
        found << main().CurrentRow;
        for (qsizetype i = 1; i < rows.size(); ++i) {
            QTest::mouseClick(main().searchNextButton, Qt::LeftButton); // "Далее->"
            found << main().CurrentRow;
        }
    }
    QCOMPARE(found, rows);
    QCOMPARE(main().grid().selectionBottom(), rows.isEmpty() ? 4 : rows.last());
    // This constructor makes a list of notFound copies of the message, so both the number of
    // messages and their text are checked.
    QCOMPARE(ui->messages(), QStringList(notFound, QStringLiteral("Не найдено!")));
    ui->calls.clear();
}

// After midnight the master opens yesterday's issued receipt to look at it and presses "OK"
// unchanged: it keeps its own warranty and its issue day, so yesterday's report stays right.
void ShopDayTest::nextMorningTheIssuedReceiptKeepsItsDay() {
    // The day changes while the program is running. It must pick up the new date by itself, and
    // QTRY_COMPARE gives it time to do so.
    clock->set(QDateTime(QDate(2026, 12, 23), QTime(8, 59, 59)));
    QTRY_COMPARE(main().TodayText, QStringLiteral("23.12.2026"));
    QCOMPARE(main().clockDateLabel->text(), QStringLiteral("23.12.2026"));
    EditIssueDialog& issue = *program->editIssueDialog;
    const QStringList before = rowCells(main(), 1);
    QString count, unit, worksDone;
    bool issued = false;
    answerModals([&](QDialog& shown) {
        if (&shown == &issue) {
            count = issue.warrantyCountEdit->text();
            unit = issue.warrantyUnitBox->currentText();
            issued = issue.issuedCheck->isChecked();
            worksDone = issue.worksDoneEdit->text();
            QTest::mouseClick(issue.okButton, Qt::LeftButton); // "OK"
        } else if (&shown == program->cardPrompt) {
            // Confirming an issued receipt that has a warranty asks about the card again, even
            // though nothing was changed.
            QTest::mouseClick(program->cardPrompt->noButton, Qt::LeftButton); // "Нет"
        }
    });
    main().grid().selectGridRow(1);
    QTest::mouseClick(main().issueButton, Qt::LeftButton); // "Выдать"
    QCOMPARE(ui->calls, QStringList({"modal: EditIssueDialog", "modal: CardPrompt"}));
    QVERIFY(issued);
    QCOMPARE(count, QStringLiteral("3"));
    // The stored text "3 месяца" is taken apart again into the count 3 and the list item
    // "месяцев".
    QCOMPARE(unit, QStringLiteral("месяцев"));
    QCOMPARE(worksDone, QStringLiteral("замена дисплея"));
    // The clock now says the 23rd, but the row must match in each cell, the issue date of the 22nd
    // included.
    QCOMPARE(rowCells(main(), 1), before);
    const QByteArray file = dir->read(QStringLiteral("base.dat"));
    // Here the next receipt number is compared too. Saving this record again after the four
    // intakes has given it the current value, 5.
    QCOMPARE(recordFields(file.left(RecordSize)),
             recordFields(registerRecord(before, {Firm, Master, Contacts, Title, Currency, 5})));
    ui->calls.clear();
}

// The client of receipt 4 asks for a paper receipt after all: "Печать" (Ctrl+P) on its row.
void ShopDayTest::printAReceiptFromTheMenu() {
    main().grid().selectGridRow(4);
    // Without a queued "yes" the question that comes before printing would have no answer from the
    // test.
    ui->confirmAnswers << true;
    ui->nextPdf = pdf(QStringLiteral("receipt-4.pdf"));
    QTest::keyClick(&main(), Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(ui->calls,
             QStringList({"confirm: Вы действительно хотите напечатать квитанцию для данной "
                          "записи?",
                          "printer"}));
    // The intake left "-" here. The file check below looks at field 14, the printed mark counted
    // from 0, in the fourth record, which starts at 3 * RecordSize.
    QCOMPARE(main().cell(ColReceiptPrinted, 4), QStringLiteral("+"));
    // The mark is kept at once.
    QCOMPARE(recordFields(dir->read(QStringLiteral("base.dat")).mid(3 * RecordSize))[14],
             recordFields(registerRecord(rowCells(main(), 4), {}))[14]);
    const PdfText printed = pdfText(ui->nextPdf);
    QCOMPARE(printed.pages, 1);
    // The receipt carries the day of intake, the 22nd, although it is printed on the 23rd. An
    // empty battery number still prints its label.
    QCOMPARE(printed.lines,
             QStringList({"Квитанция №4 от 22.12.2026г.", Firm, Master, Contacts,
                          "Ф.И.О.: Кузнецов Иван", "Модель телефона: LG KG800",
                          "IMEI: 353333333333333", "№ АКБ:", "Комплектность: телефон; аккумулятор;",
                          "Заявленая неисправность: шлейф", "Подпись мастера____________", Rule,
                          Title, Footer[0], Footer[1], Rule}));
    keepPages(ui->nextPdf, QStringLiteral("receipt-4"));
    ui->calls.clear();
}

// Ctrl+S and Ctrl+O belong to menu items that are hidden and disabled: pressed by habit,
// they neither save nor load the register a second time over the table.
void ShopDayTest::hiddenSaveAndLoadNeverRun() {
    const QByteArray file = dir->read(QStringLiteral("base.dat"));
    const QStringList last = rowCells(main(), 4);
    // The keys go to the main window first and then to the search field, since a shortcut may be
    // pressed with the focus in either place.
    QTest::keyClick(&main(), Qt::Key_O, Qt::ControlModifier);
    QTest::keyClick(main().searchEdit, Qt::Key_S, Qt::ControlModifier);
    QTest::qWait(150); // a load would arm the deferred step again
    QCOMPARE(ui->calls, QStringList());
    QCOMPARE(main().RecordCount, 4);
    QCOMPARE(main().table().shownRowCount(), 5);
    QCOMPARE(rowCells(main(), 4), last);
    // The row after the last must still be blank. A second load on top of the table could leave
    // rows there.
    QCOMPARE(rowCells(main(), 5), QStringList(ColumnCount, QString()));
    QCOMPARE(dir->read(QStringLiteral("base.dat")), file);
    QCOMPARE(program->receiptSettings->footerMemo->toPlainText(), Footer.join(QLatin1Char('\n')));
}

void ShopDayTest::deleteAMistakenReceipt() {
    // Receipt 3 was entered by mistake: found by its client's exact name, then deleted.
    QTest::mouseClick(main().clearSearchButton, Qt::LeftButton);
    main().searchFieldBox->setCurrentIndex(1);
    typeText(main().searchEdit, Receipts[2].client);
    ReceiptGrid& grid = main().grid();
    const QRect firstRow = grid.visualRect(main().table().index(0, ColClient));
    // Typing the name has already moved the selection to the match. Clicking row 1 takes it away
    // again, so the move to row 3 can come only from the search picture.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, firstRow.center());
    QCOMPARE(main().CurrentRow, 1);
    QTest::mouseClick(main().searchPicture, Qt::LeftButton); // the search picture
    QCOMPARE(ui->calls, QStringList());
    QCOMPARE(main().CurrentRow, 3);
    const QStringList fourth = rowCells(main(), 4);
    ui->confirmAnswers << true;
    QTest::keyClick(main().searchEdit,
                    Qt::Key_Delete); // the menu's "Удалить", from the search field
    QCOMPARE(ui->calls, QStringList{"confirm: Вы действительно хотите удалить данную запись?"});
    QCOMPARE(main().RecordCount, 3);
    // Deleting lowers the record count and not the numbering: the next receipt is still 5, and the
    // deleted number 3 is not given out again.
    QCOMPARE(main().NextReceiptNo, 5);
    QCOMPARE(main().table().shownRowCount(), 4);
    // The rows below move up by one, so receipt 4 now stands in row 3 with its own number. The
    // selection stays on grid row 3 and so on that receipt.
    QCOMPARE(rowCells(main(), 3), fourth);
    QCOMPARE(rowCells(main(), 4), QStringList(ColumnCount, QString()));
    QCOMPARE(main().grid().selectionBottom(), 3);
    QCOMPARE(main().CurrentRow, 3);
    const QByteArray file = dir->read(QStringLiteral("base.dat"));
    // The file is rewritten at once and is one record shorter. The last record holds what row 3
    // shows, together with the next number 5.
    QCOMPARE(file.size(), 3 * RecordSize);
    QCOMPARE(recordFields(file.mid(2 * RecordSize)),
             recordFields(registerRecord(fourth, {Firm, Master, Contacts, Title, Currency, 5})));
    QTest::mouseClick(main().clearSearchButton, Qt::LeftButton);
    screenshot(QStringLiteral("11-after-delete"));
    ui->calls.clear();
}

void ShopDayTest::restartOnTheSameFolder() {
    for (int r = 1; r <= 3; ++r)
        rowsBefore << rowCells(main(), r);
    for (const char* name : {"base.dat", "font.dat", "color.dat", "garant.dat", "kvit.dat"})
        filesBefore[QString::fromLatin1(name)] = dir->read(QString::fromLatin1(name));
    // A copy, not a reference: the main window that owns the colours is destroyed a few lines
    // below.
    const ColourRecord colours = main().colours;

    main().exitAction->trigger(); // "Выход"
    QVERIFY(!main().isVisible());
    // Exit only hides the main window. The reset destroys it, so the values checked from here on
    // can come only from the files.
    program.reset();
    QVERIFY(noWindowLeftOpen());
    startProgram();
    QCOMPARE(ui->calls, QStringList()); // the register loads without a message
    waitForDeferredStep();

    QCOMPARE(main().RecordCount, 3);
    QCOMPARE(main().table().shownRowCount(), 4);
    for (int r = 1; r <= 3; ++r)
        QCOMPARE(rowCells(main(), r), rowsBefore[r - 1]);
    // The next number comes back from the register. It cannot be worked out from the rows, since
    // three records would suggest 4.
    QCOMPARE(main().NextReceiptNo, 5);
    QCOMPARE(main().FirmInfo, Firm);
    QCOMPARE(main().MasterName, Master);
    QCOMPARE(main().MasterContacts, Contacts);
    QCOMPARE(main().ReceiptTitle, Title);
    QCOMPARE(main().Currency, Currency);
    QCOMPARE(program->generalSettings->currencyEdit->text(), Currency);
    QCOMPARE(program->newReceiptDialog->currencyLabel->text(), Currency);
    QCOMPARE(program->receiptSettings->receiptTitleEdit->text(), Title);
    QCOMPARE(program->receiptSettings->footerMemo->toPlainText(), Footer.join(QLatin1Char('\n')));
    QCOMPARE(program->warrantyTerms->termsMemo->toPlainText(), Terms.join(QLatin1Char('\n')));
    QCOMPARE(main().colours, colours);

    // A failed comparison leaves only this lambda. The failure still counts, and the calls for the
    // other controls go on.
    const auto sameFont = [](const QWidget& control, const FontChoice& chosen) {
        QCOMPARE(control.font().family(), chosen.font.family());
        QCOMPARE(control.font().pixelSize(), chosen.font.pixelSize());
        QCOMPARE(control.font().bold(), chosen.font.bold());
        QCOMPARE(control.font().italic(), chosen.font.italic());
    };
    sameFont(*program->receiptSettings->footerMemo, FooterFont);
    sameFont(*program->warrantyTerms->termsMemo, TermsFont);
    sameFont(main().grid(), TableFont);
    QCOMPARE(fontColourOf(*program->receiptSettings->footerMemo), 0x800000u);
    QCOMPARE(fontColourOf(*program->warrantyTerms->termsMemo), 0x006400u);
    // The selected row is painted in the selection colour, so row 1 is selected to leave rows 2
    // and 3 in their state colours. Row 2 was issued, and row 3 is receipt 4, still in repair.
    main().grid().selectGridRow(1);
    QCOMPARE(paintedFill(3), InRepairColour);
    QCOMPARE(paintedFill(2), colourFromValue(0xFF00000B));
    screenshot(QStringLiteral("12-after-restart"));
}

void ShopDayTest::filesComeBackByteForByte_data() {
    QTest::addColumn<QString>("file");
    for (const char* name : {"base.dat", "font.dat", "color.dat", "garant.dat", "kvit.dat"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// Loading changed no file, and every dialog confirmed unchanged writes back what it read.
void ShopDayTest::filesComeBackByteForByte() {
    QFETCH(QString, file);
    QVERIFY(filesBefore.contains(file));
    // Before a dialog is opened: loading alone must have left the file as it was.
    QCOMPARE(dir->read(file), filesBefore[file]);
    answerModals([&](QDialog& shown) {
        if (&shown == program->receiptSettings) {
            QTest::mouseClick(program->receiptSettings->okButton, Qt::LeftButton); // "Ок"
        } else if (&shown == program->warrantyTerms) {
            QTest::mouseClick(program->warrantyTerms->termsFontButton,
                              Qt::LeftButton); // "Шрифт", cancelled
            QTest::mouseClick(program->warrantyTerms->okButton, Qt::LeftButton); // "Ok"
        } else if (&shown == program->generalSettings) {
            QTest::mouseClick(program->generalSettings->okButton, Qt::LeftButton); // "Ок"
        }
    });
    // With the file gone, equal bytes below can come only from a new save and not from a dialog
    // that wrote nothing.
    QFile::remove(dir->file(file));
    if (file == QLatin1String("base.dat") || file == QLatin1String("kvit.dat"))
        main().receiptSettingsAction->trigger();
    else if (file == QLatin1String("color.dat"))
        main().generalSettingsAction->trigger();
    else
        main().warrantyTermsAction->trigger(); // "Шрифт" writes the fonts, "Ok" the terms
    QVERIFY(!program->receiptSettings->isVisible() && !program->warrantyTerms->isVisible() &&
            !program->generalSettings->isVisible());
    // Compared as hex text, so that a difference in these binary files can be read in the test
    // output.
    QCOMPARE(dir->read(file).toHex(' '), filesBefore[file].toHex(' '));
    ui->calls.clear();
}

void ShopDayTest::aboutBox() {
    QStringList opened;
    answerModals([&](QDialog& shown) {
        if (&shown != program->aboutBox)
            return;
        QTest::mouseClick(program->aboutBox->emailLabel, Qt::LeftButton);
        QTest::mouseClick(program->aboutBox->webSiteLabel, Qt::LeftButton);
        QTest::mouseClick(program->aboutBox->okButton, Qt::LeftButton);
    });
    QTest::keyClick(&main(), Qt::Key_F2);
    // One entry for the dialog and one for each of the two labels clicked. Only the kind of link
    // is checked, not the address it leads to.
    QCOMPARE(ui->calls.size(), 3);
    QCOMPARE(ui->calls[0], QStringLiteral("modal: AboutBox"));
    QVERIFY2(ui->calls[1].startsWith(QLatin1String("open: mailto:")), qPrintable(ui->calls[1]));
    QVERIFY2(ui->calls[2].startsWith(QLatin1String("open: http")), qPrintable(ui->calls[2]));
    QVERIFY(!program->aboutBox->isVisible());
    ui->calls.clear();
}

// Two slips at closing time. The last phone is issued with a unit but no count: the card
// cannot say its period, the error is shown and the prompt waits for "Нет". Its sum was typed
// with kopecks, which the report cannot add: the report stops with the error.
void ShopDayTest::eveningMistakes() {
    EditIssueDialog& issue = *program->editIssueDialog;
    CardPrompt& card = *program->cardPrompt;
    bool promptStayed = false;
    answerModals([&](QDialog& shown) {
        if (&shown == &issue) {
            QCOMPARE(issue.warrantyCountEdit->text(), QString());
            QTest::keyClicks(issue.chargedEdit, QStringLiteral("750,50"));
            clickMark(issue.issuedCheck);
            // Item 0 is already a unit, so together with the empty count this differs from the
            // fourth item, which means no warranty. The card prompt therefore still opens.
            pickItem(issue.warrantyUnitBox, 0); // "дней", and no count
            QTest::mouseClick(issue.okButton, Qt::LeftButton);
        } else if (&shown == &card) {
            QTest::mouseClick(card.yesButton, Qt::LeftButton); // "Да"
            // Noted between the two clicks: after the error the prompt must still be open, and
            // "Нет" must then close it.
            promptStayed = card.isVisible();
            QTest::mouseClick(card.noButton, Qt::LeftButton); // "Нет"
        }
    });
    main().grid().selectGridRow(3);
    QTest::mouseClick(main().issueButton, Qt::LeftButton);
    QCOMPARE(ui->calls, QStringList({"modal: EditIssueDialog", "modal: CardPrompt",
                                     "error: '' is not a valid integer value."}));
    QVERIFY(promptStayed);
    QVERIFY(!card.isVisible() && !issue.isVisible());
    // The phone is issued on the second day, so the cell holds the 23rd and not Today. The
    // warranty cell stays empty, because a unit without a count makes no period.
    QCOMPARE(main().cell(ColIssued, 3), QStringLiteral("23.12.2026"));
    QCOMPARE(main().cell(ColWarranty, 3), QString());
    QCOMPARE(main().cell(ColCharged, 3), QStringLiteral("750,50"));

    ui->calls.clear();
    ReportWindow& report = *program->reportWindow;
    QString count;
    answerModals([&](QDialog& shown) {
        if (&shown != &report)
            return;
        // The window opens on the current month, which now includes the receipt just issued for
        // 750,50. Adding it up stops there, and the count label is left without text.
        QTest::mouseClick(report.showButton, Qt::LeftButton); // this month
        count = report.countValueLabel->text();
        QTest::mouseClick(report.cancelButton, Qt::LeftButton);
    });
    main().reportAction->trigger();
    QCOMPARE(ui->calls,
             QStringList({"modal: ReportWindow", "error: '750,50' is not a valid integer value."}));
    QCOMPARE(count, QString()); // the first run of this start: nothing shown before
    ui->calls.clear();
}

// The same windows run modally the way the program runs them for a person, each in its own
// event loop: the print prompt ends the new receipt dialog beneath it, the card prompt
// returns to the issue dialog, and every loop ends.
void ShopDayTest::theDialogsInTheirOwnEventLoops() {
    // Switches the recorder to running each dialog in its own event loop. It is switched off again
    // further down, because the slot after this one works without it.
    ui->execModals = true;
    ui->nextPdf = pdf(QStringLiteral("receipt-5.pdf"));
    const Intake phone{QStringLiteral("Орлова Мария"),
                       QStringLiteral("8-911-222-33-44"),
                       1,
                       QStringLiteral("C65"),
                       QStringLiteral("355555555555555"),
                       QString(),
                       2,
                       QStringLiteral("900"),
                       false};
    takeIn(phone,
           [](ReceiptPrompt& prompt) { QTest::mouseClick(prompt.yesButton, Qt::LeftButton); });
    QCOMPARE(ui->calls,
             QStringList({"modal: NewReceiptDialog", "modal: ReceiptPrompt", "printer"}));
    QCOMPARE(main().RecordCount, 4);
    // The row number and the receipt number differ from here on: receipt 3 was deleted, so receipt
    // 5 stands in row 4.
    QCOMPARE(main().cell(ColReceiptNo, 4), QStringLiteral("5"));
    QCOMPARE(main().cell(ColReceiptPrinted, 4), QStringLiteral("+"));
    QVERIFY(QFileInfo::exists(ui->nextPdf));

    ui->calls.clear();
    EditIssueDialog& issue = *program->editIssueDialog;
    answerModals([&](QDialog& shown) {
        if (&shown == &issue) {
            clickMark(issue.readyRadio);
            clickMark(issue.issuedCheck);
            QTest::keyClicks(issue.warrantyCountEdit, QStringLiteral("14"));
            pickItem(issue.warrantyUnitBox, 0); // "дней"
            QTest::mouseClick(issue.okButton, Qt::LeftButton);
        } else if (&shown == program->cardPrompt) {
            QTest::mouseClick(program->cardPrompt->noButton, Qt::LeftButton); // "Нет"
        }
    });
    main().grid().selectGridRow(4);
    QTest::mouseClick(main().issueButton, Qt::LeftButton);
    ui->execModals = false;
    QCOMPARE(ui->calls, QStringList({"modal: EditIssueDialog", "modal: CardPrompt"}));
    // Lists dialogs whose event loop did not end. It must be empty, or a click in a driver has
    // failed to close its window.
    QCOMPARE(ui->stuckModals, QStringList());
    QCOMPARE(main().cell(ColWarranty, 4), QStringLiteral("14 дней"));
    QVERIFY(noWindowLeftOpen());
    ui->calls.clear();
}

// The program moves to a second shop, whose files were written elsewhere, by another writer of
// the same formats, with names in other letter case. They load, and saving writes the same
// files back under their own names, field for field, the colour file's reserved bytes too.
void ShopDayTest::anotherShopsFilesInOtherLetterCase() {
    // The first program is closed and destroyed before the second folder is set up, so that only
    // the program started below works with the new files.
    main().exitAction->trigger();
    program.reset();
    WorkDir other;
    // The last value, 31, is the next receipt number. It follows the two receipts 29 and 30 and
    // must be read back from the register.
    const StoredSettings settings{
        QStringLiteral("ИП Иванов"),        QStringLiteral("Иванов И.И."), QString(),
        QStringLiteral("Гарантия 14 дней"), QStringLiteral("грн"),         31};
    QList<QStringList> rows;
    // A client name of fifty letters has to survive loading and saving without being cut.
    rows << QStringList{"29",    QString(50, QChar(0x0416)),
                        "-",     "Nokia 6300",
                        "356",   "",
                        "вода",  "01.12.2026",
                        "",      "05.12.2026",
                        "OK",    "ТА",
                        "100",   "300",
                        "+",     "7 дней",
                        "чистка"};
    // The kit text begins with a semicolon because the phone itself is missing from it. Loading
    // must keep that leading separator.
    rows << QStringList{"30",   "Борисов",    "8-950", "Fly DS120", "357", "",
                        "сеть", "20.12.2026", "500",   "",          "-",   ";АКБ;Зар",
                        "",     "",           "-",     "",          ""};
    QByteArray base;
    for (const QStringList& row : rows)
        base += registerRecord(row, settings);
    // The last three bytes, 01 02 03, are the reserved ones. The program's own file has zeros
    // there, so a save that built the record anew would change them.
    const QByteArray colour = QByteArray::fromHex("008000000000ff00ffff00000b0000ff00010203");
    // The blank line in the middle must be kept. The final line end is part of the file format and
    // does not appear as an extra line in the memo.
    const QByteArray footer = windows1251(QStringLiteral("Строка один\r\n\r\nСтрока три\r\n"));
    // Long enough to need more than one line on the memo's width, which the card comparison at the
    // end of this slot relies on.
    const QString longTerm = QStringLiteral(
        "Гарантия не распространяется на телефоны со следами вскрытия, попадания влаги, "
        "механическими повреждениями, а также на аккумуляторы и зарядные устройства.");
    const QByteArray terms =
        windows1251(QStringLiteral("Условия\r\n") + longTerm + QStringLiteral("\r\n"));
    other.write(QStringLiteral("BASE.DAT"), base);
    other.write(QStringLiteral("Font.Dat"), filesBefore.value(QStringLiteral("font.dat")));
    other.write(QStringLiteral("COLOR.DAT"), colour);
    other.write(QStringLiteral("Garant.dat"), terms);
    other.write(QStringLiteral("Kvit.DAT"), footer);
    // Taken once the five files are written. Comparing it after the saves catches a second file
    // under a lower-case name where the file system tells letter case apart.
    const QStringList names = QDir(other.path()).entryList(QDir::Files, QDir::Name);

    startProgram();
    QCOMPARE(ui->calls, QStringList());
    waitForDeferredStep();
    QCOMPARE(main().RecordCount, 2);
    QCOMPARE(rowCells(main(), 1), rows[0]);
    QCOMPARE(rowCells(main(), 2), rows[1]);
    QCOMPARE(main().NextReceiptNo, 31);
    QCOMPARE(main().Currency, QStringLiteral("грн"));
    // This shop has row filling switched off. The general settings dialog must then open with the
    // box unchecked and the colour group disabled, which the driver below notes.
    QCOMPARE(main().colours.rowFill, quint8(0));
    QCOMPARE(program->receiptSettings->footerMemo->toPlainText(),
             QStringLiteral("Строка один\n\nСтрока три"));
    QCOMPARE(program->warrantyTerms->termsMemo->toPlainText(),
             QStringLiteral("Условия\n") + longTerm);
    QCOMPARE(program->receiptSettings->receiptTitleEdit->text(), settings.title);

    bool coloursOff = false;
    answerModals([&](QDialog& shown) {
        if (&shown == program->generalSettings) {
            coloursOff = !program->generalSettings->rowFillCheck->isChecked() &&
                         !program->generalSettings->coloursGroup->isEnabled();
            QTest::mouseClick(program->generalSettings->okButton, Qt::LeftButton);
        } else if (&shown == program->receiptSettings) {
            QTest::mouseClick(program->receiptSettings->okButton, Qt::LeftButton);
        }
    });
    // The first dialog saves the colour file, the second the footer and the register. Both are
    // confirmed without a change, so what is written must match what was read.
    main().generalSettingsAction->trigger();
    main().receiptSettingsAction->trigger();
    QVERIFY(coloursOff);
    QCOMPARE(ui->calls,
             QStringList({"modal: GeneralSettingsDialog", "modal: ReceiptSettingsDialog"}));
    QCOMPARE(QDir(other.path()).entryList(QDir::Files, QDir::Name), names);
    QCOMPARE(other.read(QStringLiteral("COLOR.DAT")).toHex(' '), colour.toHex(' '));
    QCOMPARE(other.read(QStringLiteral("Kvit.DAT")), footer);
    const QByteArray saved = other.read(QStringLiteral("BASE.DAT"));
    QCOMPARE(saved.size(), base.size());
    for (int r = 0; r < 2; ++r)
        QCOMPARE(recordFields(saved.mid(r * RecordSize, RecordSize)),
                 recordFields(base.mid(r * RecordSize, RecordSize)));

    // A card printed straight after the start, the terms dialog never opened: its long terms
    // paragraph prints in the lines the memo shows once it is opened.
    ui->calls.clear();
    // The printout lands in the second shop's folder. That is why it is made only after the folder
    // listing has been compared.
    ui->nextPdf = other.file(QStringLiteral("card-30.pdf"));
    EditIssueDialog& issue = *program->editIssueDialog;
    answerModals([&](QDialog& shown) {
        if (&shown == &issue) {
            clickMark(issue.issuedCheck);
            QTest::keyClicks(issue.warrantyCountEdit, QStringLiteral("1"));
            // The count 1 with the item "лет" prints as "1 год", and the end date is the same day
            // of the following year, 23.12.2027.
            pickItem(issue.warrantyUnitBox, 2); // "лет"
            QTest::mouseClick(issue.okButton, Qt::LeftButton);
        } else if (&shown == program->cardPrompt) {
            QTest::mouseClick(program->cardPrompt->yesButton, Qt::LeftButton);
        }
    });
    main().grid().selectGridRow(2);
    QTest::mouseClick(main().issueButton, Qt::LeftButton);
    QCOMPARE(ui->calls, QStringList({"modal: EditIssueDialog", "modal: CardPrompt", "printer"}));
    QStringList shownTerms;
    answerModals([&](QDialog& shown) {
        if (&shown != program->warrantyTerms)
            return;
        // The lines as the memo itself lays them out on the screen.
        QPlainTextEdit& memo = *program->warrantyTerms->termsMemo;
        // The memo lays its text out only when needed. Painting it first brings the line breaks up
        // to date for its present width before they are read.
        memo.grab();
        for (QTextBlock block = memo.document()->begin(); block.isValid(); block = block.next())
            for (int i = 0; i < block.layout()->lineCount(); ++i) {
                const QTextLine line = block.layout()->lineAt(i);
                // A wrapped line may end in the space where it was broken. simplified() removes
                // it, so that the line can be compared with the text read from the PDF.
                shownTerms << block.text().mid(line.textStart(), line.textLength()).simplified();
            }
        QTest::mouseClick(program->warrantyTerms->cancelButton, Qt::LeftButton); // "Отмена"
    });
    main().warrantyTermsAction->trigger();
    // The heading takes one line, and the long paragraph must wrap into at least two. With fewer
    // than three the comparison below would prove nothing about wrapping.
    QVERIFY2(shownTerms.size() >= 3, qPrintable(shownTerms.join(QLatin1Char('|'))));
    const PdfText card = pdfText(ui->nextPdf);
    // The master's contacts are not on the card, and the line for the works done is missing
    // because that field is empty here. The terms are expected with exactly the line breaks read
    // from the memo.
    QCOMPARE(
        card.lines,
        QStringList({"Гарантийный талон", settings.firm,
                     "Дата выдачи: 23.12.2026г. гарантийный срок работы телефона: 1 год",
                     "Гарантия действует до 23.12.2027 г.", "Ф.И.О.: Борисов",
                     "Модель телефона: Fly DS120", "IMEI: 357", "Заявленная неисправность: сеть",
                     "Подпись мастера_____________", Rule, "Гарантийные обязательства"}) +
            shownTerms + QStringList{Rule});
    keepPages(ui->nextPdf, QStringLiteral("card-30"));

    main().exitAction->trigger();
    // `other` is a local of this slot, so the program has to end before the slot returns and the
    // folder object is destroyed.
    program.reset();
    ui->calls.clear();
}

void ShopDayTest::cleanupTestCase() {
    // The main window is exempt in this check. After the reset below it is gone as well, and the
    // loop then accepts no visible window at all.
    QVERIFY(noWindowLeftOpen());
    // The last slot has already ended its program, so this matters when a slot stopped early and
    // left one running.
    program.reset();
    for (QWidget* w : QApplication::topLevelWidgets())
        QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
    forgetPrinterChoice();
}

// Supplies a main() with a QApplication, which the widgets need. The generated moc code is
// included after it because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(ShopDayTest)
#include "tst_shop_day.moc"
