#include "intake/new_receipt_dialog.h"

#include "intake/character_filter.h"
#include "intake/dialog_parts.h"
#include "intake/editable_list.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/focused_button_enter.h"
#include "platform/form_design.h"
#include "platform/pictures.h"
#include "platform/program_error.h"
#include "printing/receipt_prompt.h"
#include "register/main_window.h"

using namespace intake;

namespace {
// ColModel is the manufacturer, a blank and the model: the manufacturer leaves at least one
// character for the model.
constexpr int ManufacturerLength = StoredLength - 2;
} // namespace

NewReceiptDialog::NewReceiptDialog(MainWindow& main, QWidget* parent)
    : QDialog(parent), m_main(main) {
    setupUi(this);
    applyFormDesign(*this);
    completeControls();
    connectHandlers();
    m_main.attached.currencyLabel = currencyLabel;
    fillLists();
}

void NewReceiptDialog::setPrintPrompt(ReceiptPrompt* prompt) {
    setPrintPromptAction([prompt](QDialog& dialog) { prompt->showForNewReceipt(dialog); });
}

void NewReceiptDialog::setPrintPromptAction(std::function<void(QDialog&)> action) {
    m_showPrintPrompt = std::move(action);
}

// What the form cannot hold: the lengths the register file keeps, the digit filters, the
// button pictures, which the program draws, and the hand-typing boxes hidden until asked for
// (Qt marks a widget's visibility as not designable, so Designer offers no setting for it).
void NewReceiptDialog::completeControls() {
    otherManufacturerEdit->hide();
    otherFaultEdit->hide();
    limitToStoredLength({clientNameEdit, clientPhoneEdit, modelEdit, imeiEdit, batteryNoEdit,
                         faultBox->lineEdit(), otherFaultEdit, priceEdit});
    manufacturerBox->lineEdit()->setMaxLength(ManufacturerLength);
    otherManufacturerEdit->setMaxLength(ManufacturerLength);
    for (QLineEdit* digits : {clientPhoneEdit, imeiEdit, priceEdit})
        digits->setValidator(new CharacterFilter(DigitsDashDot, digits));
    okButton->setIcon(pictureIcon(Picture::Ok));
    cancelButton->setIcon(pictureIcon(Picture::Cancel));
    auto* enter = new EnterClicksFocusedButton(this);
    enter->watch(okButton);
    enter->watch(cancelButton);
}

void NewReceiptDialog::connectHandlers() {
    m_enterChain = {
        {clientNameEdit, clientPhoneEdit, clientMissingMessage()},
        {clientPhoneEdit, manufacturerBox, phoneMissingMessage()},
        {manufacturerBox, modelEdit, {}},
        {otherManufacturerEdit, modelEdit, manufacturerMissingMessage()},
        {modelEdit, imeiEdit, modelMissingMessage()},
        {imeiEdit, batteryNoEdit, imeiMissingMessage()},
        {batteryNoEdit, faultBox, {}},
        {faultBox, priceEdit, {}},
        {otherFaultEdit, priceEdit, faultMissingMessage()},
        {priceEdit, nullptr, {}},
    };
    for (const EnterStep& step : m_enterChain)
        step.box->installEventFilter(this);
    connect(manufacturerBox, &EditableList::userChanged, this, [this] { manufacturerChanged(); });
    connect(faultBox, &EditableList::userChanged, this, [this] { faultChanged(); });
    connect(manufacturerBox, &QComboBox::editTextChanged, this, [this] { limitModelLength(); });
    connect(otherManufacturerEdit, &QLineEdit::textChanged, this, [this] { limitModelLength(); });
    connect(modelEdit, &QLineEdit::textChanged, this, [this] { limitModelLength(); });
    connect(okButton, &QPushButton::clicked, this,
            [this] { guarded([this] { recordReceipt(); }); });
    connect(cancelButton, &QPushButton::clicked, this, [this] { cancel(); });
}

void NewReceiptDialog::fillLists() {
    manufacturerBox->addItems(manufacturers());
    manufacturerBox->selectItem(0);
    faultBox->addItems(faults());
    faultBox->selectItem(0);
}

bool NewReceiptDialog::eventFilter(QObject* watched, QEvent* event) {
    if (!isEnterKey(event))
        return QDialog::eventFilter(watched, event);
    pressEnterIn(static_cast<QWidget*>(watched));
    return true;
}

void NewReceiptDialog::pressEnterIn(QWidget* box) {
    for (const EnterStep& step : m_enterChain) {
        if (step.box != box)
            continue;
        auto* edit = qobject_cast<QLineEdit*>(box);
        if (!step.ifEmpty.isEmpty() && edit && edit->text().isEmpty()) {
            dialogs().message(step.ifEmpty);
            return;
        }
        if (step.next)
            step.next->setFocus();
        else
            guarded([this] { recordReceipt(); });
        return;
    }
}

// The manufacturer box compares its text, so typing "другой" opens the hand-typing box too.
void NewReceiptDialog::manufacturerChanged() {
    if (manufacturerBox->currentText() == OtherManufacturer) {
        otherManufacturerEdit->show();
        otherManufacturerEdit->setFocus();
    } else {
        otherManufacturerEdit->hide();
    }
}

// The fault box follows its selected item: "другое" typed rather than picked selects none.
void NewReceiptDialog::faultChanged() {
    if (faultBox->itemIndex() == OtherFaultItem) {
        otherFaultEdit->show();
        otherFaultEdit->setFocus();
    } else {
        otherFaultEdit->hide();
    }
}

// The limit stops typing past what the cell keeps, but never below what the box holds: a
// longer manufacturer chosen afterwards must not cut the model already typed ("ОК" refuses
// a model that no longer fits instead).
void NewReceiptDialog::limitModelLength() {
    const QString manufacturer =
        composedManufacturer(manufacturerBox->currentText(), otherManufacturerEdit->text());
    const int room = modelRoom(manufacturer);
    modelEdit->setMaxLength(std::max(room, int(modelEdit->text().size())));
}

void NewReceiptDialog::prepareAndShow() {
    prepare();
    if (isVisible())
        return;
    // A new receipt starts at the client's name, wherever the previous one left the cursor:
    // typing the next name into the price box would lose its letters to the digit filter.
    clientNameEdit->setFocus();
    dialogs().showModal(*this);
}

// Leaves the kit check boxes, the hand-typing boxes' visibility and the currency alone:
// they carry over from the previous receipt.
void NewReceiptDialog::prepare() {
    receiptDateLabel->setText(QStringLiteral("от ") + dateText(programClock().now().date()));
    receiptDateLabel->adjustSize();
    for (QLineEdit* box : {clientNameEdit, clientPhoneEdit, otherManufacturerEdit, imeiEdit,
                           batteryNoEdit, otherFaultEdit, priceEdit, modelEdit})
        box->clear();
    manufacturerBox->selectItem(0);
    faultBox->selectItem(0);
    receiptNoLabel->setText(QStringLiteral("Квитанция №") + QString::number(m_main.NextReceiptNo));
    receiptNoLabel->adjustSize();
}

NewReceiptEntries NewReceiptDialog::entries() const {
    NewReceiptEntries e;
    e.client = clientNameEdit->text();
    e.phone = clientPhoneEdit->text();
    e.manufacturerList = manufacturerBox->currentText();
    e.manufacturerTyped = otherManufacturerEdit->text();
    e.model = modelEdit->text();
    e.imei = imeiEdit->text();
    e.batteryNo = batteryNoEdit->text();
    e.faultList = faultBox->currentText();
    e.faultTyped = otherFaultEdit->text();
    e.estimate = priceEdit->text();
    e.phoneHandedIn = kitPhoneCheck->isChecked();
    e.batteryHandedIn = kitBatteryCheck->isChecked();
    e.chargerHandedIn = kitChargerCheck->isChecked();
    return e;
}

QLineEdit* NewReceiptDialog::boxOf(IntakeBox box) const {
    switch (box) {
    case IntakeBox::Client:
        return clientNameEdit;
    case IntakeBox::Phone:
        return clientPhoneEdit;
    case IntakeBox::ManufacturerTyped:
        return otherManufacturerEdit;
    case IntakeBox::Model:
        return modelEdit;
    case IntakeBox::Imei:
        return imeiEdit;
    case IntakeBox::FaultTyped:
        return otherFaultEdit;
    }
    return clientNameEdit;
}

// A hand-typing box may be hidden when its check fails ("другое" typed rather than picked):
// it is shown, so the master can fill it in.
void NewReceiptDialog::moveFocusTo(QWidget* box) {
    box->show();
    box->setFocus();
}

void NewReceiptDialog::recordReceipt() {
    const NewReceiptEntries e = entries();
    if (const auto failed = firstFailedCheck(e)) {
        moveFocusTo(boxOf(failed->box));
        dialogs().message(failed->message);
        return;
    }
    appendReceipt(e);
}

void NewReceiptDialog::appendReceipt(const NewReceiptEntries& e) {
    const qint32 row = m_main.RecordCount + 1;
    for (const CellText& cell : newReceiptCells(e, m_main.NextReceiptNo, m_main.TodayText))
        m_main.setCell(cell.column, row, cell.text);
    otherManufacturerEdit->hide();
    ++m_main.RecordCount;
    ++m_main.NextReceiptNo;
    m_main.saveNewReceipt(row);
    m_main.refreshGrid();
    if (m_showPrintPrompt)
        m_showPrintPrompt(*this);
    // The prompt ends this dialog when it shows; should it not, the receipt is in all the
    // same and the dialog must not stay open for a second "ОК" on the same entries.
    if (isVisible())
        accept();
}

void NewReceiptDialog::cancel() {
    reject();
}
