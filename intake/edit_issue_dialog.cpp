/*
 * Edits one receipt of the main window's grid, including its issue and warranty. loadAndShow fixes
 * the row in MainWindow::CurrentRow, fills the boxes from its cells and shows the dialog; "OK"
 * writes the boxes back to that row and has the main window save the receipt. The dialog object is
 * reused, so boxes that a load does not set still hold their earlier content. If a warranty is
 * given, the card prompt runs after saving and before the dialog closes.
 */
#include "intake/edit_issue_dialog.h"

#include "intake/character_filter.h"
#include "intake/dialog_parts.h"
#include "intake/editable_list.h"
#include "intake/issue_entries.h"
#include "intake/warranty_wording.h"
#include "platform/dialogs.h"
#include "platform/focused_button_enter.h"
#include "platform/form_design.h"
#include "platform/pictures.h"
#include "platform/program_error.h"
#include "printing/card_prompt.h"
#include "register/main_window.h"
#include "register/receipt_grid.h"

using namespace intake;

namespace {
// ColWarranty holds the count, a blank and a word of at most seven letters ("месяцев").
constexpr int WarrantyCountLength = StoredLength - 8;
} // namespace

// setupUi has to come first, as it creates the widgets the other steps use.
EditIssueDialog::EditIssueDialog(MainWindow& main, QWidget* parent)
    : QDialog(parent), m_main(main) {
    setupUi(this);
    applyFormDesign(*this);
    completeControls();
    connectHandlers();
    fillWarrantyUnits();
}

// Only the pointer is kept, so prompt must live as long as this dialog can save.
void EditIssueDialog::setCardPrompt(CardPrompt* prompt) {
    setCardPromptAction([prompt](const CardInputs& inputs) { prompt->showForIssue(inputs); });
}

// An empty function is allowed: saveChanges tests for it and then shows no prompt.
void EditIssueDialog::setCardPromptAction(std::function<void(const CardInputs&)> action) {
    m_showCardPrompt = std::move(action);
}

// What the form cannot hold: the lengths the register file keeps, the digit filter and the
// button pictures, which the program draws.
void EditIssueDialog::completeControls() {
    limitToStoredLength({clientNameEdit, clientPhoneEdit, modelEdit, faultEdit, priceEdit, kitEdit,
                         costEdit, chargedEdit, worksDoneEdit});
    warrantyCountEdit->setMaxLength(WarrantyCountLength);
    // The line edit is the validator's parent and deletes it.
    warrantyCountEdit->setValidator(new CharacterFilter(DigitsOnly, warrantyCountEdit));
    okButton->setIcon(pictureIcon(Picture::Ok));
    cancelButton->setIcon(pictureIcon(Picture::Cancel));
    auto* enter = new EnterClicksFocusedButton(this);
    enter->watch(okButton);
    enter->watch(cancelButton);
    enter->watch(clearReadinessButton);
}

void EditIssueDialog::connectHandlers() {
    connect(clearReadinessButton, &QPushButton::clicked, this, [this] { clearReadiness(); });
    // Only saving runs inside guarded, as converting the warranty count can fail.
    connect(okButton, &QPushButton::clicked, this, [this] { guarded([this] { saveChanges(); }); });
    connect(cancelButton, &QPushButton::clicked, this, [this] { cancel(); });
}

void EditIssueDialog::fillWarrantyUnits() {
    warrantyUnitBox->addItems(warrantyUnits());
    // The starting state, set once when the dialog is built; loading a receipt that is not issued
    // does not return to it.
    warrantyUnitBox->selectItem(NoWarrantyItem);
    warrantyCountEdit->clear();
}

// The row is stored in the main window because saveChanges reads it from there. It is set even
// when the row turns out to have no receipt number and the dialog stays closed.
void EditIssueDialog::loadAndShow() {
    m_main.CurrentRow = m_main.grid().selectionBottom();
    if (m_main.cell(ColReceiptNo, m_main.CurrentRow).isEmpty()) {
        dialogs().message(QStringLiteral("Данное поле-пустое!"));
        return;
    }
    load(m_main.CurrentRow);
    dialogs().showModal(*this);
}

void EditIssueDialog::load(int row) {
    clientNameEdit->setText(m_main.cell(ColClient, row));
    clientPhoneEdit->setText(m_main.cell(ColPhone, row));
    modelEdit->setText(m_main.cell(ColModel, row));
    faultEdit->setText(m_main.cell(ColFault, row));
    priceEdit->setText(m_main.cell(ColEstimate, row));
    kitEdit->setText(m_main.cell(ColKit, row));
    costEdit->setText(m_main.cell(ColCost, row));
    chargedEdit->setText(m_main.cell(ColCharged, row));
    // Any text in the cell counts as issued.
    issuedCheck->setChecked(!m_main.cell(ColIssued, row).isEmpty());
    if (issuedCheck->isChecked())
        loadOwnWarranty(row);
    switch (readinessOfMark(m_main.cell(ColReady, row))) {
    case Readiness::Clear:
        setReadiness(false, false);
        break;
    case Readiness::Ready:
        setReadiness(true, false);
        break;
    case Readiness::NoRepair:
        setReadiness(false, true);
        break;
    // For such a mark the radio buttons keep the state they had before this load.
    case Readiness::AsTheyWere:
        break;
    }
    worksDoneEdit->setText(m_main.cell(ColWorksDone, row));
}

// An issued receipt shows the warranty it was issued with, so that "OK" on it unchanged
// writes the same period back instead of whatever the boxes held for another receipt.
void EditIssueDialog::loadOwnWarranty(int row) {
    const StoredWarranty own = storedWarranty(m_main.cell(ColWarranty, row));
    warrantyCountEdit->setText(own.count);
    // A negative item means the stored unit is not one of the list's, so its text is shown as
    // typed and not lost.
    if (own.unitItem >= 0)
        warrantyUnitBox->selectItem(own.unitItem);
    else
        warrantyUnitBox->setTypedText(own.unitText);
}

// Both may be clear, which an exclusive group would not allow.
void EditIssueDialog::setReadiness(bool ready, bool noRepair) {
    readinessGroup->setExclusive(false);
    readyRadio->setChecked(ready);
    noRepairRadio->setChecked(noRepair);
    readinessGroup->setExclusive(true);
}

void EditIssueDialog::clearReadiness() {
    setReadiness(false, false);
}

void EditIssueDialog::saveChanges() {
    const int row = m_main.CurrentRow;
    const bool issued = issuedCheck->isChecked();
    // The count is converted before anything is written: a count that is no whole number
    // leaves the row, the file and the dialog as they are.
    const QString warranty =
        warrantyCell(issued, warrantyCountEdit->text(), warrantyUnitBox->itemIndex(),
                     warrantyUnitBox->currentText());
    m_main.setCell(ColWarranty, row, warranty);
    writeBack(row);
    // issuedCell is given the cell's present content along with today's text, so the cell must not
    // be changed before this call.
    m_main.setCell(ColIssued, row,
                   issuedCell(issued, m_main.cell(ColIssued, row), m_main.TodayText));
    m_main.setCell(ColReady, row,
                   readinessMark(readyRadio->isChecked(), noRepairRadio->isChecked()));
    // Comes after all the setCell calls, so that the saved receipt holds every change.
    m_main.saveReceipt(row);
    // The prompt is handed the dialog's own widgets, not copies of their text, and so works with
    // what they hold at that moment.
    if (warrantyGiven(issued, warrantyUnitBox->itemIndex()) && m_showCardPrompt)
        m_showCardPrompt(CardInputs{warrantyCountEdit, warrantyUnitBox, worksDoneEdit});
    accept();
}

// The counterpart of load: a box added to one must be added to the other, or its edits are lost.
// The warranty, issued and readiness cells are missing here because saveChanges derives them from
// several controls.
void EditIssueDialog::writeBack(int row) {
    m_main.setCell(ColClient, row, clientNameEdit->text());
    m_main.setCell(ColPhone, row, clientPhoneEdit->text());
    m_main.setCell(ColModel, row, modelEdit->text());
    m_main.setCell(ColFault, row, faultEdit->text());
    m_main.setCell(ColEstimate, row, priceEdit->text());
    m_main.setCell(ColKit, row, kitEdit->text());
    m_main.setCell(ColCost, row, costEdit->text());
    m_main.setCell(ColCharged, row, chargedEdit->text());
    m_main.setCell(ColWorksDone, row, worksDoneEdit->text());
}

// Writes no cell and saves nothing; the next load overwrites the text boxes.
void EditIssueDialog::cancel() {
    reject();
}
