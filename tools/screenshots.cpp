// Opens each of the program's ten windows in turn on a sample register and saves a picture
// of each and a sheet of the program's pictures, then prints the selected receipt from the
// main menu into a PDF file:
//   zavlin_screenshots OUTPUT_FOLDER
// Run it in an empty scratch folder (scripts/screenshots.sh does): it writes the sample
// register there, as the master would have made it, and starts the program on it.
//
// Each window is opened the way the program opens it (the main window's command), so it
// shows what the program puts in it; the dialog seam takes the picture when the program
// asks for the window to be shown modally and answers "cancel". The two prompts are opened
// the way the other dialogs' "OK" opens them; a window that nothing opened is shown directly.
// Nothing here knows a window's controls, so the pictures follow the windows as they grow.
#include "app/program.h"
#include "backup/backup_keeper.h"
#include "backup/backup_window.h"
#include "intake/edit_issue_dialog.h"
#include "intake/new_receipt_dialog.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/pictures.h"
#include "platform/text_file.h"
#include "printing/card_prompt.h"
#include "printing/receipt_prompt.h"
#include "register/main_window.h"
#include "register/receipt_columns.h"
#include "register/receipt_grid.h"
#include "reports/report_window.h"
#include "settings/about_box.h"
#include "settings/general_settings.h"
#include "settings/receipt_settings.h"
#include "settings/warranty_terms.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QRandomGenerator>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <set>

namespace {

// The register is shown on a fixed day, so the pictures change only when the windows do.
class StandingClock : public Clock {
public:
    QDateTime now() const override { return {QDate(2026, 12, 22), QTime(10, 30, 15)}; }
};

void say(const QString& text) {
    std::fprintf(stderr, "%s\n", qPrintable(text));
}

void letEventsRun(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

bool savePicture(QWidget& window, const QString& fileName) {
    window.raise();
    window.activateWindow();
    letEventsRun(300);
    const bool saved = window.grab().save(fileName, "PNG");
    say(QStringLiteral("%1 %2 (%3)")
            .arg(saved ? QStringLiteral("saved") : QStringLiteral("FAILED to save"), fileName,
                 window.windowTitle()));
    return saved;
}

// The dialog seam during the walk: takes the picture of each window shown modally and
// cancels it, answers the print question with yes and sends the printout to a PDF file.
class CapturingDialogs : public Dialogs {
public:
    explicit CapturingDialogs(QDir output) : m_output(std::move(output)) {}

    bool taking = false; // pictures only during the walk, not while the sample is made
    std::set<QWidget*> captured;
    QString receiptPdf;
    bool allSaved = true;

    // Named after the window's class: MainWindow -> main_window.png.
    QString pictureFile(const QWidget& window) const {
        QString name;
        for (const QChar c : window.objectName()) {
            if (c.isUpper() && !name.isEmpty())
                name += QLatin1Char('_');
            name += c.toLower();
        }
        return m_output.filePath(name + QStringLiteral(".png"));
    }

    void message(const QString& text) override { say(QStringLiteral("message: ") + text); }
    bool confirm(const QString& text) override {
        say(QStringLiteral("confirm (yes): ") + text);
        return true;
    }
    void error(const QString& text) override { say(QStringLiteral("error: ") + text); }
    int showModal(QDialog& dialog) override {
        if (taking && !captured.count(&dialog) && !dialog.objectName().isEmpty()) {
            dialog.show();
            allSaved = savePicture(dialog, pictureFile(dialog)) && allSaved;
            captured.insert(&dialog);
        }
        dialog.hide();
        return QDialog::Rejected;
    }
    std::optional<FontChoice> chooseFont(const FontChoice&, QWidget*) override {
        return std::nullopt;
    }
    std::optional<QColor> chooseColor(const QColor&, QWidget*) override { return std::nullopt; }
    bool choosePrinter(QPrinter& printer, QWidget*) override {
        if (receiptPdf.isEmpty())
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(receiptPdf);
        say(QStringLiteral("printing to ") + receiptPdf);
        return true;
    }
    // The export goes to `csvFile`, in UTF-8, when the walk asks for it.
    QString csvFile;
    std::optional<SaveChoice> chooseSaveFile(const QString&, const QString&, const QStringList&,
                                             QWidget*) override {
        if (csvFile.isEmpty())
            return std::nullopt;
        say(QStringLiteral("exporting to ") + csvFile);
        return SaveChoice{csvFile, 0};
    }
    QString chooseFolder(const QString&, QWidget*) override { return {}; }
    void openUrl(const QUrl&) override {}

private:
    QDir m_output;
};

// One receipt of the sample register, in the table's column order.
using SampleRow = std::array<const char*, ColumnCount>;

// A small shop's register: phones in repair, ready, returned without repair and issued.
const std::vector<SampleRow> sampleRows = {
    {"1", "Кузнецова Анна Викторовна", "8-912-340-11-22", "Телекс T100", "356938035643809",
     "BL-5C 0412", "Не включается", "01.12.2026", "1500", "05.12.2026", "OK", "ТА;АКБ", "400",
     "1500", "+", "3 месяца", "Замена контроллера питания"},
    {"2", "Орлов Дмитрий Сергеевич", "8-922-501-77-03", "Мобика M5", "490154203237518", "",
     "Разбит экран", "03.12.2026", "2500", "", "OK", "ТА", "1200", "2500", "+", "",
     "Замена дисплейного модуля"},
    {"3", "Белова Ирина Николаевна", "-", "Телекс T210", "352099001761481", "BP-4L 7731",
     "Не заряжается", "08.12.2026", "800", "", "-", "ТА;АКБ;Зар", "", "", "+", "", ""},
    {"4", "Соколов Павел Андреевич", "8-950-118-64-90", "Вектор V3", "013440001737488", "",
     "Попала вода", "10.12.2026", "2000", "", "X", "ТА", "", "", "-", "",
     "Восстановлению не подлежит"},
    {"5", "Морозова Елена Игоревна", "8-904-777-20-15", "Мобика M7 Plus", "358240051111110",
     "BN-01 2290", "Не работает микрофон", "15.12.2026", "700", "", "-", "ТА;АКБ", "", "", "+", "",
     ""},
    {"6", "Волков Андрей Олегович", "8-917-262-31-48", "Телекс T100", "356938035643817", "",
     "Плохо ловит сеть", "18.12.2026", "900", "20.12.2026", "OK", "ТА;Зар", "250", "900", "+",
     "1 месяц", "Замена антенного модуля"},
    {"7", "Лебедева Ольга Петровна", "8-963-045-88-71", "Вектор V5 Mini", "869181020151112", "",
     "Не работает кнопка включения", "21.12.2026", "600", "", "-", "ТА", "", "", "+", "", ""},
    {"8", "Новиков Игорь Валентинович", "8-911-903-52-64", "Мобика M5", "490154203237526",
     "BL-4U 1187", "Самопроизвольно перезагружается", "22.12.2026", "1200", "", "-", "ТА;АКБ", "",
     "", "", "", ""},
};
constexpr int SelectedRow = 2; // a ready phone: the edit and issue dialog shows a finished repair
// The main window's own picture shows an issued phone, so its status bar tells the warranty.
constexpr int MainWindowRow = 1;

void fillSample(MainWindow& main) {
    for (int row = 0; row < int(sampleRows.size()); ++row)
        for (int column = 0; column < ColumnCount; ++column)
            main.setCell(column, row + 1, QString::fromUtf8(sampleRows[row][column]));
    main.RecordCount = int(sampleRows.size());
    main.NextReceiptNo = main.RecordCount + 1;
    main.refreshGrid();
}

// The register as the master would have left it: receipts, firm block and footers on disk.
void writeSampleRegister() {
    Program program;
    MainWindow& main = *program.mainWindow;
    main.FirmInfo = QStringLiteral("Сервисный центр «Мобил-Мастер», ул. Садовая, 14");
    main.MasterName = QStringLiteral("Григорьев Виктор Степанович");
    main.MasterContacts = QStringLiteral("тел. 8-900-555-01-02");
    main.ReceiptTitle = QStringLiteral("Квитанция о приёме в ремонт");
    if (main.attached.currencyField)
        main.attached.currencyField->setText(QStringLiteral("руб."));
    fillSample(main);
    main.saveRegister();
    main.saveColours();
    main.saveFonts();
    writeTextLines(QStringLiteral("kvit.dat"),
                   {QStringLiteral("Срок хранения отремонтированного телефона - 30 дней."),
                    QStringLiteral("С условиями ремонта ознакомлен(а).")});
    writeTextLines(QStringLiteral("garant.dat"),
                   {QStringLiteral("Гарантия распространяется только на выполненные работы."),
                    QStringLiteral("Гарантия не действует при следах вскрытия и влаги.")});
}

void runCommand(const std::function<void()>& command, const QString& what) {
    if (!command) {
        say(QStringLiteral("no command yet: ") + what);
        return;
    }
    try {
        command();
    } catch (const std::exception& failure) {
        say(QStringLiteral("%1 failed: %2").arg(what, QString::fromUtf8(failure.what())));
    }
    letEventsRun(100);
}

// The boxes of the edit and issue dialog the warranty card reads, as that dialog's "OK"
// hands them over, with a warranty of three of whatever unit the dialog offers first.
CardInputs cardInputs(QWidget& editDialog) {
    auto* count = editDialog.findChild<QLineEdit*>(QStringLiteral("warrantyCountEdit"));
    auto* unit = editDialog.findChild<QComboBox*>(QStringLiteral("warrantyUnitBox"));
    if (count && count->text().isEmpty())
        count->setText(QStringLiteral("3"));
    return {count, unit, editDialog.findChild<QLineEdit*>(QStringLiteral("worksDoneEdit"))};
}

// Every picture the program draws, at 64 pixels above and at the size its window shows it
// below, on the windows' background.
bool savePictureSheet(const QString& fileName) {
    const QList<Picture> all = {Picture::AppIcon,    Picture::Search, Picture::NewReceipt,
                                Picture::Delete,     Picture::Issue,  Picture::Ok,
                                Picture::Cancel,     Picture::Yes,    Picture::No,
                                Picture::PrintPrompt};
    constexpr int Cell = 124;
    QImage sheet(Cell * int(all.size()), 2 * Cell, QImage::Format_ARGB32);
    sheet.fill(QApplication::palette().window().color());
    QPainter painter(&sheet);
    for (int i = 0; i < int(all.size()); ++i) {
        const QImage large = drawPicture(all[i], QSize(64, 64));
        painter.drawImage(i * Cell + (Cell - 64) / 2, (Cell - 64) / 2, large);
        const QImage own = drawPicture(all[i], pictureSize(all[i]));
        painter.drawImage(i * Cell + (Cell - own.width()) / 2, Cell + (Cell - own.height()) / 2,
                          own);
    }
    painter.end();
    const bool saved = sheet.save(fileName, "PNG");
    say(QStringLiteral("%1 %2").arg(
        saved ? QStringLiteral("saved") : QStringLiteral("FAILED to save"), fileName));
    return saved;
}

// A year of issued phones, more in spring and before the new year, as a shop sees them.
void addBusyYear(MainWindow& main) {
    QRandomGenerator random(2026);
    for (int month = 1; month <= 12; ++month) {
        const int phones = 18 + (month % 6) * 4 + int(random.bounded(8));
        for (int i = 0; i < phones; ++i) {
            const int row = ++main.RecordCount;
            const QDate issued(2026, month,
                               1 + int(random.bounded(QDate(2026, month, 1).daysInMonth())));
            main.setCell(ColReceiptNo, row, QString::number(main.NextReceiptNo++));
            main.setCell(ColClient, row, QStringLiteral("Клиент %1").arg(row));
            main.setCell(ColIssued, row, issued.toString(QStringLiteral("dd.MM.yyyy")));
            main.setCell(ColCost, row, QString::number(200 + random.bounded(1500)));
            main.setCell(ColCharged, row, QString::number(600 + random.bounded(3000)));
        }
    }
    main.refreshGrid();
}

// The report window after "Показать" for 2026, the whole year or one month.
bool saveReportChart(ReportWindow& report, const QString& month, const QString& fileName) {
    report.show();
    report.dayBox->setCurrentText(QStringLiteral("--"));
    report.monthBox->setCurrentText(month);
    report.yearBox->setCurrentText(QStringLiteral("2026"));
    report.showReport();
    const bool saved = savePicture(report, fileName);
    report.hide();
    return saved;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    prepareApplication();
    if (argc != 2) {
        say(QStringLiteral("usage: zavlin_screenshots OUTPUT_FOLDER"));
        return 2;
    }
    QDir output(QString::fromLocal8Bit(argv[1]));
    if (!output.mkpath(QStringLiteral("."))) {
        say(QStringLiteral("cannot make ") + output.path());
        return 1;
    }
    output.setPath(output.absolutePath());
    StandingClock clock;
    setClock(&clock);
    CapturingDialogs capture(output);
    setDialogs(&capture);

    writeSampleRegister();
    Program program;
    MainWindow& main = *program.mainWindow;
    if (main.RecordCount != int(sampleRows.size())) {
        say(QStringLiteral("the register file was not read back (%1 receipts); "
                           "showing the sample from memory")
                .arg(main.RecordCount));
        fillSample(main);
    }
    main.show();
    program.backupKeeper->waitForCopies(); // the start-up copy, for the backup window's list
    letEventsRun(700); // the clock ticks and the deferred step runs
    const auto select = [&main](int row) {
        try {
            main.grid().selectGridRow(row);
        } catch (const std::exception& failure) {
            say(QStringLiteral("selecting a row failed: ") + QString::fromUtf8(failure.what()));
        }
    };
    select(MainWindowRow);

    capture.taking = true;
    bool allSaved = savePicture(main, capture.pictureFile(main));
    capture.captured.insert(&main);
    select(SelectedRow);

    MainWindow::Commands& c = main.commands;
    struct Window {
        QWidget* window;
        std::function<void()> command;
        QString commandName;
    };
    // The windows in the program's order, with the main window's command that opens each.
    const std::vector<Window> windows = {
        {program.newReceiptDialog, c.newReceipt, QStringLiteral("new receipt")},
        {program.editIssueDialog, c.editAndIssue, QStringLiteral("edit and issue")},
        {program.reportWindow, c.report, QStringLiteral("report")},
        {program.receiptPrompt,
         [&] { program.receiptPrompt->showForNewReceipt(*program.newReceiptDialog); },
         QStringLiteral("receipt print prompt")},
        {program.aboutBox, c.about, QStringLiteral("about")},
        {program.receiptSettings, c.receiptSettings, QStringLiteral("receipt settings")},
        {program.cardPrompt,
         [&] { program.cardPrompt->showForIssue(cardInputs(*program.editIssueDialog)); },
         QStringLiteral("warranty card prompt")},
        {program.warrantyTerms, c.warrantyTerms, QStringLiteral("warranty terms")},
        {program.generalSettings, c.generalSettings, QStringLiteral("general settings")},
        {program.backupWindow, c.backups, QStringLiteral("backups")},
    };
    for (const Window& w : windows) {
        if (w.command)
            runCommand(w.command, w.commandName);
        if (!capture.captured.count(w.window)) {
            // Opened only from inside another window's flow, or its command is not there yet.
            w.window->show();
            allSaved = savePicture(*w.window, capture.pictureFile(*w.window)) && allSaved;
            w.window->hide();
            capture.captured.insert(w.window);
        }
    }

    allSaved = savePictureSheet(output.filePath(QStringLiteral("pictures.png"))) && allSaved;

    // The print preview of the receipt, as "Просмотр" in the prompt shows it.
    runCommand([&] { program.receiptPrompt->previewReceipt(); }, QStringLiteral("preview"));

    // The register exported as CSV, for the script to open as a table.
    capture.csvFile = output.filePath(QStringLiteral("register.csv"));
    runCommand(c.exportCsv, QStringLiteral("export"));
    capture.csvFile.clear();

    capture.receiptPdf = output.filePath(QStringLiteral("receipt.pdf"));
    QFile::remove(capture.receiptPdf);
    runCommand(c.printReceipt, QStringLiteral("print"));
    if (!QFile::exists(capture.receiptPdf))
        say(QStringLiteral("the receipt was not printed"));

    // The report's chart over a year of a busier shop than the sample: its receipts are added
    // in memory only, after every other picture and after the printout, whose mark is the
    // last save of the sample register.
    addBusyYear(main);
    allSaved = saveReportChart(*program.reportWindow, QStringLiteral("--"),
                               output.filePath(QStringLiteral("report_chart.png"))) &&
               allSaved;
    allSaved = saveReportChart(*program.reportWindow, QStringLiteral("12"),
                               output.filePath(QStringLiteral("report_chart_month.png"))) &&
               allSaved;

    setDialogs(nullptr);
    setClock(nullptr);
    return allSaved && capture.allSaved ? 0 : 1;
}
