#include "intake/edit_issue_dialog.h"

#include "intake/character_filter.h"
#include "intake/dialog_parts.h"
#include "intake/editable_list.h"
#include "intake/issue_entries.h"
#include "intake/warranty_wording.h"
#include "platform/dialogs.h"
#include "platform/program_error.h"
#include "printing/card_prompt.h"
#include "register/main_window.h"
#include "register/receipt_grid.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace intake;

namespace {
// ColWarranty holds the count, a blank and a word of at most seven letters ("месяцев").
constexpr int WarrantyCountLength = StoredLength - 8;
} // namespace

EditIssueDialog::EditIssueDialog(MainWindow& main, QWidget* parent)
    : QDialog(parent), m_main(main) {
    setObjectName(QStringLiteral("EditIssueDialog"));
    setWindowTitle(QStringLiteral("Редактирование"));
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    setFixedSize(610, 283);
    createControls();
    setTabOrder();
    fillWarrantyUnits();
}

void EditIssueDialog::setCardPrompt(CardPrompt* prompt) {
    setCardPromptAction([prompt](const CardInputs& inputs) { prompt->showForIssue(inputs); });
}

void EditIssueDialog::setCardPromptAction(std::function<void(const CardInputs&)> action) {
    m_showCardPrompt = std::move(action);
}

void EditIssueDialog::createControls() {
    createReceiptBoxes();
    createCompletionBoxes();
    createButtons();
}

void EditIssueDialog::createReceiptBoxes() {
    struct Box {
        QLineEdit** edit;
        const char* name;
        QString label;
    };
    const QList<Box> boxes = {
        {&clientNameEdit, "clientNameEdit", QStringLiteral("ФИО")},
        {&clientPhoneEdit, "clientPhoneEdit", QStringLiteral("№ тел")},
        {&modelEdit, "modelEdit", QStringLiteral("Модель тел")},
        {&faultEdit, "faultEdit", QStringLiteral("Неисправность")},
        {&priceEdit, "priceEdit", QStringLiteral("Ориентиров. цена")},
        {&kitEdit, "kitEdit", QStringLiteral("Комплектоность")},
    };
    int y = 12;
    for (const Box& box : boxes) {
        *box.edit = lineEdit(this, box.name, 112, y, 177);
        label(this, box.label, 10, y + 4, *box.edit);
        y += 28;
    }
}

void EditIssueDialog::createCompletionBoxes() {
    readyRadio = new QRadioButton(QStringLiteral("Телефон готов"), this);
    readyRadio->setObjectName(QStringLiteral("readyRadio"));
    readyRadio->setGeometry(392, 10, 120, 17);
    noRepairRadio = new QRadioButton(QStringLiteral("Без ремонта"), this);
    noRepairRadio->setObjectName(QStringLiteral("noRepairRadio"));
    noRepairRadio->setGeometry(392, 30, 120, 17);
    label(this, QStringLiteral("Готовность"), 312, 20, readyRadio);
    m_readiness = new QButtonGroup(this);
    m_readiness->addButton(readyRadio);
    m_readiness->addButton(noRepairRadio);
    clearReadinessButton = new QPushButton(QStringLiteral("Отмена"), this);
    clearReadinessButton->setObjectName(QStringLiteral("clearReadinessButton"));
    clearReadinessButton->setGeometry(520, 17, 60, 21);
    clearReadinessButton->setAutoDefault(false);
    connect(clearReadinessButton, &QPushButton::clicked, this, [this] { clearReadiness(); });

    costEdit = lineEdit(this, "costEdit", 472, 60, 120);
    label(this, QStringLiteral("Себестоимость ремонта"), 312, 64, costEdit);
    chargedEdit = lineEdit(this, "chargedEdit", 472, 88, 120);
    label(this, QStringLiteral("С клиента взято"), 312, 92, chargedEdit);
    issuedCheck = new QCheckBox(QStringLiteral("Телефон выдан"), this);
    issuedCheck->setObjectName(QStringLiteral("issuedCheck"));
    issuedCheck->setGeometry(312, 120, 150, 17);

    warrantyCountEdit = lineEdit(this, "warrantyCountEdit", 392, 146, 41);
    warrantyCountEdit->setMaxLength(WarrantyCountLength);
    warrantyCountEdit->setValidator(new CharacterFilter(DigitsOnly, warrantyCountEdit));
    label(this, QStringLiteral("Гарантия:"), 312, 150, warrantyCountEdit);
    warrantyUnitBox = new EditableList(this);
    warrantyUnitBox->setObjectName(QStringLiteral("warrantyUnitBox"));
    warrantyUnitBox->setGeometry(440, 146, 152, 21);
    warrantyUnitBox->setAccessibleName(QStringLiteral("Единица гарантии"));

    worksDoneEdit = lineEdit(this, "worksDoneEdit", 10, 196, 590);
    label(this, QStringLiteral("Выполненные работы по ремонту"), 10, 180, worksDoneEdit);
}

void EditIssueDialog::createButtons() {
    okButton = pictureButton(this, "okButton", QStringLiteral("OK"), Picture::Ok,
                             QRect(304, 232, 140, 41));
    cancelButton = pictureButton(this, "cancelButton", QStringLiteral("Отмена"), Picture::Cancel,
                                 QRect(460, 232, 140, 41));
    auto* enter = new EnterClicksFocusedButton(this);
    enter->watch(okButton);
    enter->watch(cancelButton);
    enter->watch(clearReadinessButton);
    connect(okButton, &QPushButton::clicked, this, [this] { guarded([this] { saveChanges(); }); });
    connect(cancelButton, &QPushButton::clicked, this, [this] { cancel(); });
}

void EditIssueDialog::setTabOrder() {
    const QList<QWidget*> order = {clientNameEdit,    clientPhoneEdit, modelEdit,
                                   priceEdit,         kitEdit,         faultEdit,
                                   costEdit,          chargedEdit,     issuedCheck,
                                   okButton,          cancelButton,    clearReadinessButton,
                                   warrantyCountEdit, readyRadio,      noRepairRadio,
                                   warrantyUnitBox,   worksDoneEdit};
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void EditIssueDialog::fillWarrantyUnits() {
    warrantyUnitBox->addItems(warrantyUnits());
    warrantyUnitBox->selectItem(NoWarrantyItem);
    warrantyCountEdit->clear();
}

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
    if (own.unitItem >= 0)
        warrantyUnitBox->selectItem(own.unitItem);
    else
        warrantyUnitBox->setTypedText(own.unitText);
}

// Both may be clear, which an exclusive group would not allow.
void EditIssueDialog::setReadiness(bool ready, bool noRepair) {
    m_readiness->setExclusive(false);
    readyRadio->setChecked(ready);
    noRepairRadio->setChecked(noRepair);
    m_readiness->setExclusive(true);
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
    m_main.setCell(ColIssued, row,
                   issuedCell(issued, m_main.cell(ColIssued, row), m_main.TodayText));
    m_main.setCell(ColReady, row,
                   readinessMark(readyRadio->isChecked(), noRepairRadio->isChecked()));
    m_main.saveRegister();
    if (warrantyGiven(issued, warrantyUnitBox->itemIndex()) && m_showCardPrompt)
        m_showCardPrompt(CardInputs{warrantyCountEdit, warrantyUnitBox, worksDoneEdit});
    accept();
}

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

void EditIssueDialog::cancel() {
    reject();
}
