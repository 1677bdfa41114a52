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
class TForm1;
class TForm5;

class TForm2 : public QDialog {
    Q_OBJECT
public:
    explicit TForm2(TForm1& main, QWidget* parent = nullptr);
    void setPrintPrompt(TForm5* prompt);
    // What follows an accepted receipt; the print prompt, or a test's stand-in.
    void setPrintPromptAction(std::function<void(QDialog&)> action);

    // The main window's "Новый" (TForm1.BitBtn2Click): prepares the dialog and shows it.
    void prepareAndShow();

    // ---- event handlers ----
    void FormCreate();
    void ComboBox1Change();
    void ComboBox2Change();
    void BitBtn1Click();
    void BitBtn2Click();

    // ---- controls, by their design names ----
    QLabel* Label10 = nullptr; // "Квитанция №" and the number
    QLabel* Label9 = nullptr;  // "от " and the date
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    EditableList* ComboBox1 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QLineEdit* Edit4 = nullptr;
    QLineEdit* Edit5 = nullptr;
    QLineEdit* Edit6 = nullptr;
    EditableList* ComboBox2 = nullptr;
    QLineEdit* Edit7 = nullptr;
    QLineEdit* Edit8 = nullptr;
    QLabel* Label11 = nullptr; // the currency word
    QCheckBox* CheckBox1 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QCheckBox* CheckBox3 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;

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

    TForm1& m_main;
    std::function<void(QDialog&)> m_showPrintPrompt;
    QList<EnterStep> m_enterChain;
};
