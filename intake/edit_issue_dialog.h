#pragma once
// The edit and issue dialog: completes a receipt and issues the phone.
#include "ui_edit_issue_dialog.h"

#include <QDialog>
#include <functional>

class MainWindow;
class CardPrompt;
struct CardInputs;

// The controls are drawn by the form (edit_issue_dialog.ui). Its labels are as large as their
// texts in the fonts of the machine they run on; the size they have in the form is only Qt's
// default for a new control. The receipt's boxes: clientNameEdit (client), clientPhoneEdit
// (phone), modelEdit (manufacturer and model), faultEdit, priceEdit (estimate), kitEdit; the
// completion: readyRadio ("Телефон готов") and noRepairRadio ("Без ремонта") in
// readinessGroup, clearReadinessButton (clears the readiness), costEdit (cost price),
// chargedEdit, issuedCheck ("Телефон выдан"), warrantyCountEdit and warrantyUnitBox,
// worksDoneEdit.
class EditIssueDialog : public QDialog, public Ui::EditIssueDialog {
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

private:
    void completeControls();
    void connectHandlers();
    void load(int row);
    void loadOwnWarranty(int row);
    void setReadiness(bool ready, bool noRepair);
    void writeBack(int row);

    MainWindow& m_main;
    std::function<void(const CardInputs&)> m_showCardPrompt;
};
