#include "intake/edit_issue_dialog.h"

#include "intake/character_filter.h"
#include "intake/dialog_parts.h"
#include "intake/editable_list.h"
#include "intake/issue_entries.h"
#include "intake/warranty_wording.h"
#include "platform/program_error.h"
#include "platform/ui.h"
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

TForm3::TForm3(TForm1& main, QWidget* parent) : QDialog(parent), m_main(main) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Редактирование"));
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    setFixedSize(610, 283);
    createControls();
    setTabOrder();
    FormCreate();
}

void TForm3::setCardPrompt(TForm8* prompt) {
    setCardPromptAction([prompt](const CardInputs& inputs) { prompt->showForIssue(inputs); });
}

void TForm3::setCardPromptAction(std::function<void(const CardInputs&)> action) {
    m_showCardPrompt = std::move(action);
}

void TForm3::createControls() {
    createReceiptBoxes();
    createCompletionBoxes();
    createButtons();
}

void TForm3::createReceiptBoxes() {
    struct Box {
        QLineEdit** edit;
        const char* name;
        QString label;
    };
    const QList<Box> boxes = {
        {&Edit1, "Edit1", QStringLiteral("ФИО")},
        {&Edit2, "Edit2", QStringLiteral("№ тел")},
        {&Edit3, "Edit3", QStringLiteral("Модель тел")},
        {&Edit4, "Edit4", QStringLiteral("Неисправность")},
        {&Edit5, "Edit5", QStringLiteral("Ориентиров. цена")},
        {&Edit6, "Edit6", QStringLiteral("Комплектоность")},
    };
    int y = 12;
    for (const Box& box : boxes) {
        *box.edit = lineEdit(this, box.name, 112, y, 177);
        label(this, box.label, 10, y + 4, *box.edit);
        y += 28;
    }
}

void TForm3::createCompletionBoxes() {
    RadioButton1 = new QRadioButton(QStringLiteral("Телефон готов"), this);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton1->setGeometry(392, 10, 120, 17);
    RadioButton2 = new QRadioButton(QStringLiteral("Без ремонта"), this);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    RadioButton2->setGeometry(392, 30, 120, 17);
    label(this, QStringLiteral("Готовность"), 312, 20, RadioButton1);
    m_readiness = new QButtonGroup(this);
    m_readiness->addButton(RadioButton1);
    m_readiness->addButton(RadioButton2);
    Button1 = new QPushButton(QStringLiteral("Отмена"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(520, 17, 60, 21);
    Button1->setAutoDefault(false);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });

    Edit7 = lineEdit(this, "Edit7", 472, 60, 120);
    label(this, QStringLiteral("Себестоимость ремонта"), 312, 64, Edit7);
    Edit8 = lineEdit(this, "Edit8", 472, 88, 120);
    label(this, QStringLiteral("С клиента взято"), 312, 92, Edit8);
    CheckBox1 = new QCheckBox(QStringLiteral("Телефон выдан"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setGeometry(312, 120, 150, 17);

    Edit9 = lineEdit(this, "Edit9", 392, 146, 41);
    Edit9->setMaxLength(WarrantyCountLength);
    Edit9->setValidator(new CharacterFilter(DigitsOnly, Edit9));
    label(this, QStringLiteral("Гарантия:"), 312, 150, Edit9);
    ComboBox1 = new EditableList(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setGeometry(440, 146, 152, 21);
    ComboBox1->setAccessibleName(QStringLiteral("Единица гарантии"));

    Edit10 = lineEdit(this, "Edit10", 10, 196, 590);
    label(this, QStringLiteral("Выполненные работы по ремонту"), 10, 180, Edit10);
}

void TForm3::createButtons() {
    BitBtn1 =
        pictureButton(this, "BitBtn1", QStringLiteral("OK"), Picture::Ok, QRect(304, 232, 140, 41));
    BitBtn2 = pictureButton(this, "BitBtn2", QStringLiteral("Отмена"), Picture::Cancel,
                            QRect(460, 232, 140, 41));
    auto* enter = new EnterClicksFocusedButton(this);
    enter->watch(BitBtn1);
    enter->watch(BitBtn2);
    enter->watch(Button1);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn1Click(); }); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
}

void TForm3::setTabOrder() {
    const QList<QWidget*> order = {Edit1, Edit2,        Edit3,        Edit5,     Edit6,   Edit4,
                                   Edit7, Edit8,        CheckBox1,    BitBtn1,   BitBtn2, Button1,
                                   Edit9, RadioButton1, RadioButton2, ComboBox1, Edit10};
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void TForm3::FormCreate() {
    ComboBox1->addItems(warrantyUnits());
    ComboBox1->selectItem(NoWarrantyItem);
    Edit9->clear();
}

void TForm3::loadAndShow() {
    m_main.CurrentRow = m_main.grid().selectionBottom();
    if (m_main.cell(ColReceiptNo, m_main.CurrentRow).isEmpty()) {
        ui().message(QStringLiteral("Данное поле-пустое!"));
        return;
    }
    load(m_main.CurrentRow);
    ui().showModal(*this);
}

void TForm3::load(int row) {
    Edit1->setText(m_main.cell(ColClient, row));
    Edit2->setText(m_main.cell(ColPhone, row));
    Edit3->setText(m_main.cell(ColModel, row));
    Edit4->setText(m_main.cell(ColFault, row));
    Edit5->setText(m_main.cell(ColEstimate, row));
    Edit6->setText(m_main.cell(ColKit, row));
    Edit7->setText(m_main.cell(ColCost, row));
    Edit8->setText(m_main.cell(ColCharged, row));
    CheckBox1->setChecked(!m_main.cell(ColIssued, row).isEmpty());
    if (CheckBox1->isChecked())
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
    Edit10->setText(m_main.cell(ColWorksDone, row));
}

// An issued receipt shows the warranty it was issued with, so that "OK" on it unchanged
// writes the same period back instead of whatever the boxes held for another receipt.
void TForm3::loadOwnWarranty(int row) {
    const StoredWarranty own = storedWarranty(m_main.cell(ColWarranty, row));
    Edit9->setText(own.count);
    if (own.unitItem >= 0)
        ComboBox1->selectItem(own.unitItem);
    else
        ComboBox1->setTypedText(own.unitText);
}

// Both may be clear, which an exclusive group would not allow.
void TForm3::setReadiness(bool ready, bool noRepair) {
    m_readiness->setExclusive(false);
    RadioButton1->setChecked(ready);
    RadioButton2->setChecked(noRepair);
    m_readiness->setExclusive(true);
}

void TForm3::Button1Click() {
    setReadiness(false, false);
}

void TForm3::BitBtn1Click() {
    const int row = m_main.CurrentRow;
    const bool issued = CheckBox1->isChecked();
    // The count is converted before anything is written: a count that is no whole number
    // leaves the row, the file and the dialog as they are.
    const QString warranty =
        warrantyCell(issued, Edit9->text(), ComboBox1->itemIndex(), ComboBox1->currentText());
    m_main.setCell(ColWarranty, row, warranty);
    writeBack(row);
    m_main.setCell(ColIssued, row,
                   issuedCell(issued, m_main.cell(ColIssued, row), m_main.TodayText));
    m_main.setCell(ColReady, row,
                   readinessMark(RadioButton1->isChecked(), RadioButton2->isChecked()));
    m_main.Save();
    if (warrantyGiven(issued, ComboBox1->itemIndex()) && m_showCardPrompt)
        m_showCardPrompt(CardInputs{Edit9, ComboBox1, Edit10});
    accept();
}

void TForm3::writeBack(int row) {
    m_main.setCell(ColClient, row, Edit1->text());
    m_main.setCell(ColPhone, row, Edit2->text());
    m_main.setCell(ColModel, row, Edit3->text());
    m_main.setCell(ColFault, row, Edit4->text());
    m_main.setCell(ColEstimate, row, Edit5->text());
    m_main.setCell(ColKit, row, Edit6->text());
    m_main.setCell(ColCost, row, Edit7->text());
    m_main.setCell(ColCharged, row, Edit8->text());
    m_main.setCell(ColWorksDone, row, Edit10->text());
}

void TForm3::BitBtn2Click() {
    reject();
}
