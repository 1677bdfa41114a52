#pragma once
// The new receipt dialog: records a phone handed in for repair as the next receipt.
#include "intake/new_receipt_entries.h"

#include <QDialog>
#include <functional>

class EditableList;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class MainWindow;
class ReceiptPrompt;

class NewReceiptDialog : public QDialog {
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

    // ---- controls ----
    QLabel* receiptNoLabel = nullptr;   // "Квитанция №" and the number
    QLabel* receiptDateLabel = nullptr; // "от " and the date
    QLineEdit* clientNameEdit = nullptr;
    QLineEdit* clientPhoneEdit = nullptr;
    EditableList* manufacturerBox = nullptr;
    QLineEdit* otherManufacturerEdit = nullptr;
    QLineEdit* modelEdit = nullptr;
    QLineEdit* imeiEdit = nullptr;
    QLineEdit* batteryNoEdit = nullptr;
    EditableList* faultBox = nullptr;
    QLineEdit* otherFaultEdit = nullptr;
    QLineEdit* priceEdit = nullptr;
    QLabel* currencyLabel = nullptr; // the currency word
    QCheckBox* kitPhoneCheck = nullptr;
    QCheckBox* kitBatteryCheck = nullptr;
    QCheckBox* kitChargerCheck = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct EnterStep {
        QWidget* box;
        QWidget* next;   // nullptr: Enter presses "ОК"
        QString ifEmpty; // message when the box is empty; empty: Enter always moves on
    };

    void createControls();
    void createClientGroup();
    void createPhoneGroup();
    void createRepairGroup();
    void createButtons();
    void setTabOrder();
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
