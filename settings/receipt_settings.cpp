#include "settings/receipt_settings.h"
#include "platform/widget_design.h"
#include "platform/window_frame.h"
#include "register/register_file.h"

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

ReceiptSettingsDialog::ReceiptSettingsDialog(MainWindow& main, QWidget* parent)
    : QDialog(parent), m_main(main) {
    setObjectName(QStringLiteral("ReceiptSettingsDialog"));
    setWindowTitle(QStringLiteral("Настройка квитанции"));
    resize(insideOf(454, 605));
    setFont(designFont());
    footerFontChoice = FontChoice{designFont(), Qt::black};
    createControls();
    m_main.attached.titleField = receiptTitleEdit;
    m_main.attached.footerMemo = footerMemo;
}

void ReceiptSettingsDialog::createControls() {
    noteAboveLabel = label(this, QStringLiteral("noteAboveLabel"), NoteAbove, QRect(8, 8, 430, 30));
    noteAboveLabel->setWordWrap(true);
    createEntries();

    extraInfoLabel = label(this, QStringLiteral("extraInfoLabel"),
                           QStringLiteral("Дополнительная информация"), QRect(8, 142, 430, 24));
    extraInfoLabel->setFont(timesPixels(19, true, false));
    extraInfoLabel->setAlignment(Qt::AlignCenter);
    noteBelowLabel =
        label(this, QStringLiteral("noteBelowLabel"), NoteBelow, QRect(8, 170, 430, 70));
    noteBelowLabel->setWordWrap(true);
    noteBelowLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    receiptTitleLabel = label(this, QStringLiteral("receiptTitleLabel"),
                              QStringLiteral("Заголовок"), QRect(8, 251, 80, 13));
    receiptTitleEdit =
        entry(this, QStringLiteral("receiptTitleEdit"), receiptTitleLabel, QRect(93, 248, 345, 21));
    footerLabel =
        label(this, QStringLiteral("footerLabel"), QStringLiteral("Текст"), QRect(8, 278, 80, 13));
    footerMemo = new QPlainTextEdit(this);
    footerMemo->setObjectName(QStringLiteral("footerMemo"));
    footerMemo->setGeometry(93, 278, 345, 185);
    footerMemo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    footerMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    footerMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    footerMemo->setTabChangesFocus(true);
    footerLabel->setBuddy(footerMemo);
    createButtons();
}

void ReceiptSettingsDialog::createEntries() {
    firmInfoLabel = label(this, QStringLiteral("firmInfoLabel"),
                          QStringLiteral("Название и адрес Вашей фирмы"), QRect(8, 51, 180, 13));
    firmInfoEdit =
        entry(this, QStringLiteral("firmInfoEdit"), firmInfoLabel, QRect(193, 48, 245, 21));
    masterNameLabel = label(this, QStringLiteral("masterNameLabel"),
                            QStringLiteral("Ф.И.О. мастера"), QRect(8, 81, 180, 13));
    masterNameEdit =
        entry(this, QStringLiteral("masterNameEdit"), masterNameLabel, QRect(193, 78, 245, 21));
    masterContactsLabel =
        label(this, QStringLiteral("masterContactsLabel"),
              QStringLiteral("Контактная информация мастера"), QRect(8, 111, 180, 13));
    masterContactsEdit = entry(this, QStringLiteral("masterContactsEdit"), masterContactsLabel,
                               QRect(193, 108, 245, 21));
}

void ReceiptSettingsDialog::createButtons() {
    footerFontButton = new QPushButton(QStringLiteral("Шрифт"), this);
    footerFontButton->setObjectName(QStringLiteral("footerFontButton"));
    footerFontButton->setGeometry(363, 468, 75, 25);
    okButton = bigButton(this, QStringLiteral("okButton"), QStringLiteral("Ок"), Picture::Ok,
                         QRect(56, 508, 150, 50));
    cancelButton = bigButton(this, QStringLiteral("cancelButton"), QStringLiteral("Отмена"),
                             Picture::Cancel, QRect(240, 508, 150, 50));
    connect(footerFontButton, &QPushButton::clicked, this,
            [this] { guarded([this] { chooseFooterFont(); }); });
    connect(okButton, &QPushButton::clicked, this, [this] { guarded([this] { saveSettings(); }); });
    connect(cancelButton, &QPushButton::clicked, this, [this] { cancel(); });
}

void ReceiptSettingsDialog::openFromMainWindow() {
    firmInfoEdit->setText(m_main.FirmInfo);
    masterNameEdit->setText(m_main.MasterName);
    masterContactsEdit->setText(m_main.MasterContacts);
    // A text longer than its box shows from its start, not scrolled to its end.
    for (QLineEdit* box : {firmInfoEdit, masterNameEdit, masterContactsEdit})
        box->setCursorPosition(0);
    dialogs().showModal(*this);
}

void ReceiptSettingsDialog::saveSettings() {
    m_main.FirmInfo = firmInfoEdit->text();
    m_main.MasterName = masterNameEdit->text();
    m_main.MasterContacts = masterContactsEdit->text();
    // Every line the memo shows is kept, an empty first one too, so nothing typed is lost at
    // the next start; the printout still leaves out a footer whose first line is empty.
    requireWritten(writeTextLines(QStringLiteral("kvit.dat"), displayedLines(*footerMemo)));
    m_main.ReceiptTitle = receiptTitleEdit->text().left(StoredLength);
    m_main.saveRegister();
    accept();
}

void ReceiptSettingsDialog::cancel() {
    reject();
}

void ReceiptSettingsDialog::chooseFooterFont() {
    const std::optional<FontChoice> chosen = dialogs().chooseFont(footerFontChoice, this);
    if (!chosen)
        return;
    footerFontChoice = *chosen;
    setControlFont(*footerMemo, chosen->font, chosen->color);
    m_main.saveFonts();
}
