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
class TForm1;
class TForm8;
struct CardInputs;

class TForm3 : public QDialog {
    Q_OBJECT
public:
    explicit TForm3(TForm1& main, QWidget* parent = nullptr);
    void setCardPrompt(TForm8* prompt);
    // What "OK" offers for a phone issued with a warranty: the card prompt, or a test's
    // stand-in.
    void setCardPromptAction(std::function<void(const CardInputs&)> action);

    // The main window's double click and "Выдать" (TForm1.StringGrid1DblClick).
    void loadAndShow();

    // ---- event handlers ----
    void FormCreate();
    void Button1Click();
    void BitBtn1Click();
    void BitBtn2Click();

    // ---- controls, by their design names ----
    QLineEdit* Edit1 = nullptr;           // client
    QLineEdit* Edit2 = nullptr;           // phone
    QLineEdit* Edit3 = nullptr;           // manufacturer and model
    QLineEdit* Edit4 = nullptr;           // fault
    QLineEdit* Edit5 = nullptr;           // estimate
    QLineEdit* Edit6 = nullptr;           // kit
    QRadioButton* RadioButton1 = nullptr; // "Телефон готов"
    QRadioButton* RadioButton2 = nullptr; // "Без ремонта"
    QPushButton* Button1 = nullptr;       // clears the readiness
    QLineEdit* Edit7 = nullptr;           // cost price
    QLineEdit* Edit8 = nullptr;           // charged
    QCheckBox* CheckBox1 = nullptr;       // "Телефон выдан"
    QLineEdit* Edit9 = nullptr;           // warranty count
    EditableList* ComboBox1 = nullptr;    // warranty unit
    QLineEdit* Edit10 = nullptr;          // works done
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;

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

    TForm1& m_main;
    std::function<void(const CardInputs&)> m_showCardPrompt;
    QButtonGroup* m_readiness = nullptr;
};
