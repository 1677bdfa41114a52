#include "intake/new_receipt_dialog.h"

#include "intake/character_filter.h"
#include "intake/dialog_parts.h"
#include "intake/editable_list.h"
#include "platform/clock.h"
#include "platform/program_error.h"
#include "platform/ui.h"
#include "printing/receipt_prompt.h"
#include "register/main_window.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace intake;

namespace {
// ColModel is the manufacturer, a blank and the model: the manufacturer leaves at least one
// character for the model.
constexpr int ManufacturerLength = StoredLength - 2;

EditableList* list(QWidget* parent, const char* name, int x, int y, int width) {
    auto* box = new EditableList(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(x, y, width, 21);
    QFont bold = box->font();
    bold.setBold(true);
    box->setFont(bold);
    box->lineEdit()->setMaxLength(StoredLength);
    return box;
}
} // namespace

TForm2::TForm2(TForm1& main, QWidget* parent) : QDialog(parent), m_main(main) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Новая квитанция"));
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    setFixedSize(605, 305);
    createControls();
    setTabOrder();
    connectHandlers();
    m_main.attached.currencyLabel = Label11;
    FormCreate();
}

void TForm2::setPrintPrompt(TForm5* prompt) {
    setPrintPromptAction([prompt](QDialog& dialog) { prompt->showForNewReceipt(dialog); });
}

void TForm2::setPrintPromptAction(std::function<void(QDialog&)> action) {
    m_showPrintPrompt = std::move(action);
}

void TForm2::createControls() {
    Label10 = new QLabel(this);
    Label10->setObjectName(QStringLiteral("Label10"));
    Label10->move(16, 6);
    Label10->setFont(pixelFont(QStringLiteral("Palatino Linotype"), 19, true, true));
    QPalette red = Label10->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    Label10->setPalette(red);
    Label9 = new QLabel(this);
    Label9->setObjectName(QStringLiteral("Label9"));
    Label9->move(312, 6);
    Label9->setFont(pixelFont(QStringLiteral("MS Sans Serif"), 19, true, true));
    createClientGroup();
    createPhoneGroup();
    createRepairGroup();
    createButtons();
}

void TForm2::createClientGroup() {
    auto* group = new QGroupBox(QStringLiteral("Информация о клиенте"), this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    group->setGeometry(8, 34, 289, 76);
    Edit1 = lineEdit(group, "Edit1", 120, 20, 160);
    label(group, QStringLiteral("Ф.И.О."), 10, 24, Edit1);
    Edit2 = lineEdit(group, "Edit2", 120, 46, 160);
    label(group, QStringLiteral("Контактный телефон"), 10, 50, Edit2);
    Edit2->setValidator(new CharacterFilter(DigitsDashDot, Edit2));
}

void TForm2::createPhoneGroup() {
    auto* group = new QGroupBox(QStringLiteral("Информация о телефоне"), this);
    group->setObjectName(QStringLiteral("GroupBox2"));
    group->setGeometry(8, 114, 289, 183);
    ComboBox1 = list(group, "ComboBox1", 120, 20, 160);
    ComboBox1->lineEdit()->setMaxLength(ManufacturerLength);
    label(group, QStringLiteral("Производитель"), 10, 24, ComboBox1);
    Edit3 = lineEdit(group, "Edit3", 120, 44, 160);
    Edit3->setMaxLength(ManufacturerLength);
    Edit3->setAccessibleName(QStringLiteral("Другой производитель"));
    Edit3->hide();
    Edit4 = lineEdit(group, "Edit4", 120, 74, 160);
    label(group, QStringLiteral("Модель"), 10, 78, Edit4);
    Edit5 = lineEdit(group, "Edit5", 120, 100, 160);
    label(group, QStringLiteral("IMEI"), 10, 104, Edit5);
    Edit5->setValidator(new CharacterFilter(DigitsDashDot, Edit5));
    Edit6 = lineEdit(group, "Edit6", 120, 126, 160);
    label(group, QStringLiteral("№ АКБ"), 10, 130, Edit6);
}

void TForm2::createRepairGroup() {
    auto* group = new QGroupBox(QStringLiteral("Информация о ремонте"), this);
    group->setObjectName(QStringLiteral("GroupBox3"));
    group->setGeometry(305, 34, 292, 183);
    ComboBox2 = list(group, "ComboBox2", 112, 20, 170);
    label(group, QStringLiteral("Неисправность"), 10, 24, ComboBox2);
    Edit7 = lineEdit(group, "Edit7", 112, 44, 170);
    Edit7->setAccessibleName(QStringLiteral("Другая неисправность"));
    Edit7->hide();
    Edit8 = lineEdit(group, "Edit8", 112, 76, 73);
    label(group, QStringLiteral("Ориентировочная\nцена"), 10, 72, Edit8);
    Edit8->setValidator(new CharacterFilter(DigitsDashDot, Edit8));
    Label11 = new QLabel(group);
    Label11->setObjectName(QStringLiteral("Label11"));
    Label11->setGeometry(192, 80, 90, 16);
    CheckBox1 = new QCheckBox(QStringLiteral("Телефон"), group);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setGeometry(112, 110, 170, 17);
    CheckBox1->setChecked(true);
    CheckBox2 = new QCheckBox(QStringLiteral("АКБ"), group);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    CheckBox2->setGeometry(112, 132, 170, 17);
    CheckBox2->setChecked(true);
    CheckBox3 = new QCheckBox(QStringLiteral("Зарядка"), group);
    CheckBox3->setObjectName(QStringLiteral("CheckBox3"));
    CheckBox3->setGeometry(112, 154, 170, 17);
}

void TForm2::createButtons() {
    BitBtn1 =
        pictureButton(this, "BitBtn1", QStringLiteral("ОК"), Picture::Ok, QRect(313, 240, 136, 41));
    BitBtn2 = pictureButton(this, "BitBtn2", QStringLiteral("Отмена"), Picture::Cancel,
                            QRect(459, 240, 136, 41));
    auto* enter = new EnterClicksFocusedButton(this);
    enter->watch(BitBtn1);
    enter->watch(BitBtn2);
}

void TForm2::setTabOrder() {
    const QList<QWidget*> order = {Edit1,     Edit2,     ComboBox1, Edit3,   Edit4,
                                   Edit5,     Edit6,     ComboBox2, Edit7,   Edit8,
                                   CheckBox1, CheckBox2, CheckBox3, BitBtn1, BitBtn2};
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void TForm2::connectHandlers() {
    m_enterChain = {
        {Edit1, Edit2, clientMissingMessage()},
        {Edit2, ComboBox1, phoneMissingMessage()},
        {ComboBox1, Edit4, {}},
        {Edit3, Edit4, manufacturerMissingMessage()},
        {Edit4, Edit5, modelMissingMessage()},
        {Edit5, Edit6, imeiMissingMessage()},
        {Edit6, ComboBox2, {}},
        {ComboBox2, Edit8, {}},
        {Edit7, Edit8, faultMissingMessage()},
        {Edit8, nullptr, {}},
    };
    for (const EnterStep& step : m_enterChain)
        step.box->installEventFilter(this);
    connect(ComboBox1, &EditableList::userChanged, this, [this] { ComboBox1Change(); });
    connect(ComboBox2, &EditableList::userChanged, this, [this] { ComboBox2Change(); });
    connect(ComboBox1, &QComboBox::editTextChanged, this, [this] { limitModelLength(); });
    connect(Edit3, &QLineEdit::textChanged, this, [this] { limitModelLength(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn1Click(); }); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
}

void TForm2::FormCreate() {
    ComboBox1->addItems(manufacturers());
    ComboBox1->selectItem(0);
    ComboBox2->addItems(faults());
    ComboBox2->selectItem(0);
}

bool TForm2::eventFilter(QObject* watched, QEvent* event) {
    if (!isEnterKey(event))
        return QDialog::eventFilter(watched, event);
    pressEnterIn(static_cast<QWidget*>(watched));
    return true;
}

void TForm2::pressEnterIn(QWidget* box) {
    for (const EnterStep& step : m_enterChain) {
        if (step.box != box)
            continue;
        auto* edit = qobject_cast<QLineEdit*>(box);
        if (!step.ifEmpty.isEmpty() && edit && edit->text().isEmpty()) {
            ui().message(step.ifEmpty);
            return;
        }
        if (step.next)
            step.next->setFocus();
        else
            guarded([this] { BitBtn1Click(); });
        return;
    }
}

// The manufacturer box compares its text, so typing "другой" opens the hand-typing box too.
void TForm2::ComboBox1Change() {
    if (ComboBox1->currentText() == OtherManufacturer) {
        Edit3->show();
        Edit3->setFocus();
    } else {
        Edit3->hide();
    }
}

// The fault box follows its selected item: "другое" typed rather than picked selects none.
void TForm2::ComboBox2Change() {
    if (ComboBox2->itemIndex() == OtherFaultItem) {
        Edit7->show();
        Edit7->setFocus();
    } else {
        Edit7->hide();
    }
}

void TForm2::limitModelLength() {
    const QString manufacturer = composedManufacturer(ComboBox1->currentText(), Edit3->text());
    Edit4->setMaxLength(std::max(1, StoredLength - int(manufacturer.size()) - 1));
}

void TForm2::prepareAndShow() {
    prepare();
    if (isVisible())
        return;
    // A new receipt starts at the client's name, wherever the previous one left the cursor:
    // typing the next name into the price box would lose its letters to the digit filter.
    Edit1->setFocus();
    ui().showModal(*this);
}

// Leaves the kit check boxes, the hand-typing boxes' visibility and the currency alone:
// they carry over from the previous receipt.
void TForm2::prepare() {
    Label9->setText(QStringLiteral("от ") + dateText(programClock().now().date()));
    Label9->adjustSize();
    for (QLineEdit* box : {Edit1, Edit2, Edit3, Edit5, Edit6, Edit7, Edit8, Edit4})
        box->clear();
    ComboBox1->selectItem(0);
    ComboBox2->selectItem(0);
    Label10->setText(QStringLiteral("Квитанция №") + QString::number(m_main.NextReceiptNo));
    Label10->adjustSize();
}

NewReceiptEntries TForm2::entries() const {
    NewReceiptEntries e;
    e.client = Edit1->text();
    e.phone = Edit2->text();
    e.manufacturerList = ComboBox1->currentText();
    e.manufacturerTyped = Edit3->text();
    e.model = Edit4->text();
    e.imei = Edit5->text();
    e.batteryNo = Edit6->text();
    e.faultList = ComboBox2->currentText();
    e.faultTyped = Edit7->text();
    e.estimate = Edit8->text();
    e.phoneHandedIn = CheckBox1->isChecked();
    e.batteryHandedIn = CheckBox2->isChecked();
    e.chargerHandedIn = CheckBox3->isChecked();
    return e;
}

QLineEdit* TForm2::boxOf(IntakeBox box) const {
    switch (box) {
    case IntakeBox::Client:
        return Edit1;
    case IntakeBox::Phone:
        return Edit2;
    case IntakeBox::ManufacturerTyped:
        return Edit3;
    case IntakeBox::Model:
        return Edit4;
    case IntakeBox::Imei:
        return Edit5;
    case IntakeBox::FaultTyped:
        return Edit7;
    }
    return Edit1;
}

// A hand-typing box may be hidden when its check fails ("другое" typed rather than picked):
// it is shown, so the master can fill it in.
void TForm2::moveFocusTo(QWidget* box) {
    box->show();
    box->setFocus();
}

void TForm2::BitBtn1Click() {
    const NewReceiptEntries e = entries();
    if (const auto failed = firstFailedCheck(e)) {
        moveFocusTo(boxOf(failed->box));
        ui().message(failed->message);
        return;
    }
    appendReceipt(e);
}

void TForm2::appendReceipt(const NewReceiptEntries& e) {
    const qint32 row = m_main.RecordCount + 1;
    for (const CellText& cell : newReceiptCells(e, m_main.NextReceiptNo, m_main.TodayText))
        m_main.setCell(cell.column, row, cell.text);
    Edit3->hide();
    ++m_main.RecordCount;
    ++m_main.NextReceiptNo;
    m_main.Save();
    m_main.rc();
    if (m_showPrintPrompt)
        m_showPrintPrompt(*this);
    // The prompt ends this dialog when it shows; should it not, the receipt is in all the
    // same and the dialog must not stay open for a second "ОК" on the same entries.
    if (isVisible())
        accept();
}

void TForm2::BitBtn2Click() {
    reject();
}
