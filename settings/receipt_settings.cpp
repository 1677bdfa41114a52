#include "settings/receipt_settings.h"
#include "register/register_file.h"
#include "platform/widget_design.h"
#include "platform/window_frame.h"

#include "platform/memo_lines.h"
#include "platform/pictures.h"
#include "platform/program_error.h"
#include "platform/text_file.h"
#include "register/font_file.h"
#include "register/main_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {
// The firm, master, contacts and heading are stored in 50 characters; a box that takes no
// more never shows a text that will come back cut after a restart.
constexpr int StoredLength = registerfile::MaxTextLength;

QFont timesPixels(int pixels, bool bold, bool italic) {
    return pixelFont(QStringLiteral("Times New Roman"), pixels, bold, italic);
}

QLabel* label(QWidget* parent, const QString& name, const QString& caption, const QRect& place) {
    auto* l = new QLabel(caption, parent);
    l->setObjectName(name);
    l->setGeometry(place);
    return l;
}

QLineEdit* entry(QWidget* parent, const QString& name, QLabel* buddy, const QRect& place) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setGeometry(place);
    e->setMaxLength(StoredLength);
    buddy->setBuddy(e);
    return e;
}

QPushButton* bigButton(QWidget* parent, const QString& name, const QString& caption, Picture which,
                       const QRect& place) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(place);
    b->setFont(timesPixels(21, true, true));
    b->setIcon(pictureIcon(which));
    b->setIconSize(QSize(32, 32));
    return b;
}

const QString NoteAbove = QStringLiteral(
    "Введите свои данные. Они будут напечатаны в квитанции между строчкой \"Квитанция№\" и "
    "информацией о ремонте");
const QString NoteBelow = QStringLiteral(
    "Поле \"Заголовок\" будет распечатано (при условии его заполнения) под основным блоком "
    "квитанции по центру, жирным шрифтом. Поле \"Текст\" будет распечатано (при условии его "
    "заполнения, и независимо от поля \"Заголовок\") внизу квитанции. Вы можете для него "
    "выбрать любой шрифт, цвет, размер и свойства. ");
} // namespace

TForm7::TForm7(TForm1& main, QWidget* parent) : QDialog(parent), m_main(main) {
    setObjectName(QStringLiteral("Form7"));
    setWindowTitle(QStringLiteral("Настройка квитанции"));
    resize(insideOf(454, 605));
    setFont(designFont());
    FontDialog1 = FontChoice{designFont(), Qt::black};
    createControls();
    m_main.attached.titleField = Edit4;
    m_main.attached.footerMemo = Memo1;
}

void TForm7::createControls() {
    Label4 = label(this, QStringLiteral("Label4"), NoteAbove, QRect(8, 8, 430, 30));
    Label4->setWordWrap(true);
    createEntries();

    Label5 = label(this, QStringLiteral("Label5"), QStringLiteral("Дополнительная информация"),
                   QRect(8, 142, 430, 24));
    Label5->setFont(timesPixels(19, true, false));
    Label5->setAlignment(Qt::AlignCenter);
    Label8 = label(this, QStringLiteral("Label8"), NoteBelow, QRect(8, 170, 430, 70));
    Label8->setWordWrap(true);
    Label8->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Label6 =
        label(this, QStringLiteral("Label6"), QStringLiteral("Заголовок"), QRect(8, 251, 80, 13));
    Edit4 = entry(this, QStringLiteral("Edit4"), Label6, QRect(93, 248, 345, 21));
    Label7 = label(this, QStringLiteral("Label7"), QStringLiteral("Текст"), QRect(8, 278, 80, 13));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(93, 278, 345, 185);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setTabChangesFocus(true);
    Label7->setBuddy(Memo1);
    createButtons();
}

void TForm7::createEntries() {
    Label1 = label(this, QStringLiteral("Label1"), QStringLiteral("Название и адрес Вашей фирмы"),
                   QRect(8, 51, 180, 13));
    Edit1 = entry(this, QStringLiteral("Edit1"), Label1, QRect(193, 48, 245, 21));
    Label2 = label(this, QStringLiteral("Label2"), QStringLiteral("Ф.И.О. мастера"),
                   QRect(8, 81, 180, 13));
    Edit2 = entry(this, QStringLiteral("Edit2"), Label2, QRect(193, 78, 245, 21));
    Label3 = label(this, QStringLiteral("Label3"), QStringLiteral("Контактная информация мастера"),
                   QRect(8, 111, 180, 13));
    Edit3 = entry(this, QStringLiteral("Edit3"), Label3, QRect(193, 108, 245, 21));
}

void TForm7::createButtons() {
    Button1 = new QPushButton(QStringLiteral("Шрифт"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(363, 468, 75, 25);
    BitBtn1 = bigButton(this, QStringLiteral("BitBtn1"), QStringLiteral("Ок"), Picture::Ok,
                        QRect(56, 508, 150, 50));
    BitBtn2 = bigButton(this, QStringLiteral("BitBtn2"), QStringLiteral("Отмена"), Picture::Cancel,
                        QRect(240, 508, 150, 50));
    connect(Button1, &QPushButton::clicked, this, [this] { guarded([this] { Button1Click(); }); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn1Click(); }); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
}

void TForm7::openFromMainWindow() {
    Edit1->setText(m_main.FirmInfo);
    Edit2->setText(m_main.MasterName);
    Edit3->setText(m_main.MasterContacts);
    // A text longer than its box shows from its start, not scrolled to its end.
    for (QLineEdit* box : {Edit1, Edit2, Edit3})
        box->setCursorPosition(0);
    ui().showModal(*this);
}

void TForm7::BitBtn1Click() {
    m_main.FirmInfo = Edit1->text();
    m_main.MasterName = Edit2->text();
    m_main.MasterContacts = Edit3->text();
    // Every line the memo shows is kept, an empty first one too, so nothing typed is lost at
    // the next start; the printout still leaves out a footer whose first line is empty.
    requireWritten(writeTextLines(QStringLiteral("kvit.dat"), displayedLines(*Memo1)));
    m_main.ReceiptTitle = Edit4->text().left(StoredLength);
    m_main.Save();
    accept();
}

void TForm7::BitBtn2Click() {
    reject();
}

void TForm7::Button1Click() {
    const std::optional<FontChoice> chosen = ui().chooseFont(FontDialog1, this);
    if (!chosen)
        return;
    FontDialog1 = *chosen;
    setControlFont(*Memo1, chosen->font, chosen->color);
    m_main.Savef();
}
