#pragma once
// The edit and issue dialog: completes a receipt and issues the phone.
#include <QDialog>
#include <functional>

class EditableList;
class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class MainWindow;
class CardPrompt;
struct CardInputs;

class EditIssueDialog : public QDialog {
    Q_OBJECT
public:
    explicit EditIssueDialog(MainWindow& main, QWidget* parent = nullptr);
    void setCardPrompt(CardPrompt* prompt);
    // What "OK" offers for a phone issued with a warranty: the card prompt, or a test's
    // stand-in.
    void setCardPromptAction(std::function<void(const CardInputs&)> action);

    // The main window's double click and "Выдать" (MainWindow::commands.editAndIssue).
    void loadAndShow();

    // ---- event handlers ----
    void fillWarrantyUnits();
    void clearReadiness();
    void saveChanges();
    void cancel();

    // ---- controls ----
    QLineEdit* clientNameEdit = nullptr;         // client
    QLineEdit* clientPhoneEdit = nullptr;        // phone
    QLineEdit* modelEdit = nullptr;              // manufacturer and model
    QLineEdit* faultEdit = nullptr;              // fault
    QLineEdit* priceEdit = nullptr;              // estimate
    QLineEdit* kitEdit = nullptr;                // kit
    QRadioButton* readyRadio = nullptr;          // "Телефон готов"
    QRadioButton* noRepairRadio = nullptr;       // "Без ремонта"
    QPushButton* clearReadinessButton = nullptr; // clears the readiness
    QLineEdit* costEdit = nullptr;               // cost price
    QLineEdit* chargedEdit = nullptr;            // charged
    QCheckBox* issuedCheck = nullptr;            // "Телефон выдан"
    QLineEdit* warrantyCountEdit = nullptr;      // warranty count
    EditableList* warrantyUnitBox = nullptr;     // warranty unit
    QLineEdit* worksDoneEdit = nullptr;          // works done
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

private:
    void createControls();
    void createReceiptBoxes();
    void createCompletionBoxes();
    void createButtons();
    void setTabOrder();
    void load(int row);
    void loadOwnWarranty(int row);
    void setReadiness(bool ready, bool noRepair);
    void writeBack(int row);

    MainWindow& m_main;
    std::function<void(const CardInputs&)> m_showCardPrompt;
    QButtonGroup* m_readiness = nullptr;
};
