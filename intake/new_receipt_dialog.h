#pragma once
// The new receipt dialog: records a phone handed in for repair as the next receipt.
#include "intake/new_receipt_entries.h"
#include "ui_new_receipt_dialog.h"

#include <QDialog>
#include <functional>

class MainWindow;
class ReceiptPrompt;

// The controls are drawn by the form (new_receipt_dialog.ui). Its labels are as large as their
// texts in the fonts of the machine they run on; the size they have in the form is only Qt's
// default for a new control. receiptNoLabel ("Квитанция №" and the number) and
// receiptDateLabel ("от " and the date) get their texts as the dialog is prepared and size
// themselves then. currencyLabel shows the currency word the main window puts into it.
class NewReceiptDialog : public QDialog, public Ui::NewReceiptDialog {
    Q_OBJECT
public:
    explicit NewReceiptDialog(MainWindow& main, QWidget* parent = nullptr);
    void setPrintPrompt(ReceiptPrompt* prompt);
    // What follows an accepted receipt; the print prompt, or a test's stand-in.
    void setPrintPromptAction(std::function<void(QDialog&)> action);

    // The main window's "Новый" (MainWindow::commands.newReceipt): prepares the dialog and shows
    // it.
    void prepareAndShow();

    // ---- event handlers ----
    void fillLists();
    void manufacturerChanged();
    void faultChanged();
    void recordReceipt();
    void cancel();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct EnterStep {
        QWidget* box;
        QWidget* next;   // nullptr: Enter presses "ОК"
        QString ifEmpty; // message when the box is empty; empty: Enter always moves on
    };

    void completeControls();
    void connectHandlers();
    void prepare();
    void pressEnterIn(QWidget* box);
    void moveFocusTo(QWidget* box);
    void limitModelLength();
    QLineEdit* boxOf(intake::IntakeBox box) const;
    intake::NewReceiptEntries entries() const;
    void appendReceipt(const intake::NewReceiptEntries& e);

    MainWindow& m_main;
    std::function<void(QDialog&)> m_showPrintPrompt;
    QList<EnterStep> m_enterChain;
};
