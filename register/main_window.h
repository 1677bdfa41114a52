#pragma once
// The main window: owner of the receipt table and of the program-wide values. Other windows
// read and write the table's cells and these values directly; the main window knows the
// few controls of other windows it must fill (attached by those windows when they are made)
// and the commands that open them (installed by the main program), never their classes.
#include "platform/dialogs.h"
#include "register/colour_record.h"
#include "register/font_record.h"
#include "register/receipt_table.h"
#include "register/register_store.h"

#include "ui_main_window.h"

#include <QMainWindow>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTimer;
class StatusPainter;
struct RegisterSettings;

// The controls, the menu and their places are the form's (main_window.ui); the class gives
// them the pictures, the receipt table, the timers and the wiring. The labels that carry
// "autoSize" in the form take their size from their text, so the size the form gives them
// is only what the designer shows. The menu bar has no geometry in the form: the window
// places it, and it starts at its own default size as a bar made by menuBar() would.
class MainWindow : public QMainWindow, public Ui::MainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // The form's status bar under the grid, `statusBar`, rather than QMainWindow's function of
    // the same name: both bases have one, and the form's is the one the window shows.
    using Ui::MainWindow::statusBar;

    // ---- the receipt table: the one way every window touches receipts ----
    QString cell(int column, int row) const { return m_table.cell(column, row); }
    void setCell(int column, int row, const QString& text) { m_table.setCell(column, row, text); }
    ReceiptTable& table() { return m_table; }
    ReceiptGrid& grid() { return *receiptGrid; }

    // ---- program-wide values ----
    qint32 RecordCount = 0;
    qint32 CurrentRow = 1;
    qint32 NextReceiptNo = 1;
    qint32 SearchNextRow = 0;
    QString TodayText;
    qint32 CurrentMonth = 0;
    qint32 CurrentYear = 0;
    QString FirmInfo, MasterName, MasterContacts, ReceiptTitle, Currency;
    ColourRecord colours;  // ColorReady, ColorNoRepair, ColorInRepair, ColorIssued, RowFill
    FontRecord fontRecord; // the in-memory font record

    // ---- the main window's own operations ----
    // After a change of the table, each stores what changed: the whole table (the settings
    // changed), a receipt added as the last row, or one row changed in place.
    void saveRegister();
    void saveNewReceipt(int row);
    void saveReceipt(int row);
    void saveDeletedReceipt(int row); // the rows below it have moved up
    void loadRegister();
    void saveFonts();
    void loadFonts();
    void loadColours();
    void saveColours();
    void refreshGrid();
    // The status bar's word on the warranty of the receipt in CurrentRow, as of today; the
    // menu's hint stays while one shows and the warranty's word returns after it.
    void showWarrantyStatus();
    // The start-up's loadRegister read the whole of base.dat: only such a register is copied
    // into the backups.
    bool registerReadWhole() const { return m_registerReadWhole; }

    // ---- controls of other windows the main window fills or reads ----
    struct Attached {
        // The general settings' currency box: read by every save.
        QLineEdit* currencyField = nullptr;
        QLabel* currencyLabel = nullptr;      // the new receipt dialog's currency word
        QPlainTextEdit* termsMemo = nullptr;  // the warranty terms
        QPlainTextEdit* footerMemo = nullptr; // the receipt footer
        QLineEdit* titleField = nullptr;      // the receipt heading
    } attached;

    // ---- commands of other windows, installed by the main program ----
    struct Commands {
        std::function<void()> newReceipt;      // "Новый", Ctrl+N
        std::function<void()> editAndIssue;    // double click, "Выдать"
        std::function<void()> printReceipt;    // "Печать", Ctrl+P
        std::function<void()> report;          // "Отчеты", F1
        std::function<void()> exportCsv;       // "Экспорт в CSV…"
        std::function<void()> receiptSettings; // "Квитанция"
        std::function<void()> warrantyTerms;   // "Гарантийный талон"
        std::function<void()> generalSettings; // "Общее настройки"
        std::function<void()> backups;         // "Резервные копии…"
        std::function<void()> about;           // "О программе", F2
    } commands;

    // ---- event handlers ----
    void startUp();
    void tickClock();
    void runDeferredStep();
    void searchAsTyped();
    void clearSearch();
    void searchNext();
    void findClient();
    void followSelection();
    void deleteSelectedReceipt();
    void chooseTableFont();
    void exitProgram();

    // ---- the controls and menu items are the form's; the timers are not controls ----
    QTimer* clockTimer = nullptr;
    QTimer* deferredStepTimer = nullptr;
    // "MS Sans Serif", 11 pixels high: the window's and the table's font as designed.
    static QFont designedTableFont();

protected:
    // The menu's hints (status tips) show in the status bar in place of the warranty's word.
    bool event(QEvent* event) override;

private:
    void completeControls();  // what the form cannot hold: place, pictures, table, timers
    void prepareTimers();     // both timers, before startUp's steps
    void putLoadedSettings(); // the deferred step's first four steps
    void takeLoadedSettings(const RegisterSettings& last); // the register's, from its file
    void connectControls();
    void selectFoundRow(int row);
    void connectMenu();
    void runCommand(const std::function<void()>& command);
    void followWarrantyCells();
    void showStatusText(const QString& text);

    RegisterRows registerRows() const; // the table and the settings, as a save stores them
    void storeChange(const std::function<bool(RegisterStore&, const RegisterRows&)>& change);

    ReceiptTable m_table;
    std::unique_ptr<RegisterStore> m_store; // how the table's changes reach the disk
    StatusPainter* m_painter = nullptr;
    // loadRegister or loadFonts succeeded: the deferred step has values to put.
    bool m_settingsLoaded = false;
    QString m_warrantyStatus; // what the status bar says of CurrentRow's warranty
    bool m_showingHint = false;
    bool m_registerReadWhole = false;
};
