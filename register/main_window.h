#pragma once
// The main window: owner of the receipt table and of the program-wide values. Other windows
// read and write the table's cells and these values directly; the main window knows the
// few controls of other windows it must fill (attached by those windows when they are made)
// and the commands that open them (installed by the main program), never their classes.
#include "platform/ui.h"
#include "register/colour_record.h"
#include "register/font_record.h"
#include "register/receipt_table.h"

#include <QMainWindow>
#include <functional>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class ReceiptGrid;
class StatusPainter;

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // ---- the receipt table: the one way every window touches receipts ----
    QString cell(int column, int row) const { return m_table.cell(column, row); }
    void setCell(int column, int row, const QString& text) { m_table.setCell(column, row, text); }
    ReceiptTable& table() { return m_table; }
    ReceiptGrid& grid() { return *StringGrid1; }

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
    void Save();
    void Open();
    void Savef();
    void Openf();
    void opencol();
    void savecol();
    void rc();

    // ---- controls of other windows the main window fills or reads ----
    struct Attached {
        QLineEdit* currencyField = nullptr;   // Form10.Edit1: read by every save
        QLabel* currencyLabel = nullptr;      // Form2.Label11
        QPlainTextEdit* termsMemo = nullptr;  // Form9.Memo1
        QPlainTextEdit* footerMemo = nullptr; // Form7.Memo1
        QLineEdit* titleField = nullptr;      // Form7.Edit4
    } attached;

    // ---- commands of other windows, installed by the main program ----
    struct Commands {
        std::function<void()> newReceipt;      // BitBtn2Click: "Новый", Ctrl+N
        std::function<void()> editAndIssue;    // StringGrid1DblClick: double click, "Выдать"
        std::function<void()> printReceipt;    // N6Click: "Печать", Ctrl+P
        std::function<void()> report;          // N16Click: "Отчеты", F1
        std::function<void()> receiptSettings; // N8Click
        std::function<void()> warrantyTerms;   // N12Click
        std::function<void()> generalSettings; // N13Click
        std::function<void()> about;           // N2Click: F2
    } commands;

    // ---- event handlers ----
    void FormCreate();
    void Timer1Timer();
    void Timer2Timer();
    void Edit1Change();
    void Button1Click();
    void Button2Click();
    void Image1Click();
    void StringGrid1Click();
    void BitBtn1Click();
    void Button3Click();
    void N11Click();

    // ---- controls, by their design names ----
    QLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr; // clock: time
    QLabel* Label2 = nullptr; // clock: date
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QPushButton* BitBtn3 = nullptr;
    ReceiptGrid* StringGrid1 = nullptr;
    QTimer* Timer1 = nullptr;
    QTimer* Timer2 = nullptr;
    // FontDialog1: opens with "MS Sans Serif" 11 px, afterwards with the font last confirmed.
    FontChoice FontDialog1{designedTableFont(), Qt::black};
    QAction *N3 = nullptr, *N4 = nullptr, *N16 = nullptr, *N6 = nullptr, *N9 = nullptr,
            *N10 = nullptr, *N8 = nullptr, *N12 = nullptr, *N13 = nullptr, *N2 = nullptr,
            *N11 = nullptr;

    // "MS Sans Serif", 11 pixels high: the window's and the table's font as designed.
    static QFont designedTableFont();

private:
    void createControls();
    void prepareTimers();     // the clock's label fonts and both timers, before FormCreate's steps
    void putLoadedSettings(); // the deferred step's first four steps
    void connectControls();
    void selectFoundRow(int row);
    void createMenu();
    void runCommand(const std::function<void()>& command);

    ReceiptTable m_table;
    StatusPainter* m_painter = nullptr;
    bool m_settingsLoaded = false; // Open or Openf succeeded: the deferred step has values to put
};
