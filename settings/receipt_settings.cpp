#include "settings/receipt_settings.h"
#include "platform/form_design.h"
#include "register/register_file.h"

#include "platform/memo_lines.h"
#include "platform/pictures.h"
#include "platform/program_error.h"
#include "platform/text_file.h"
#include "register/font_file.h"
#include "register/main_window.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {
// The firm, master, contacts and heading are stored in 50 characters; a box that takes no
// more never shows a text that will come back cut after a restart.
constexpr int StoredLength = registerfile::MaxTextLength;
} // namespace

ReceiptSettingsDialog::ReceiptSettingsDialog(MainWindow& main, QWidget* parent)
    : QDialog(parent), m_main(main) {
    // The form's window is the inside of the designed 454 x 605 (form_design.h).
    setupUi(this);
    applyFormDesign(*this);
    for (QLineEdit* box : {firmInfoEdit, masterNameEdit, masterContactsEdit, receiptTitleEdit})
        box->setMaxLength(StoredLength);
    okButton->setIcon(pictureIcon(Picture::Ok));
    cancelButton->setIcon(pictureIcon(Picture::Cancel));

    connect(footerFontButton, &QPushButton::clicked, this,
            [this] { guarded([this] { chooseFooterFont(); }); });
    connect(okButton, &QPushButton::clicked, this, [this] { guarded([this] { saveSettings(); }); });
    connect(cancelButton, &QPushButton::clicked, this, [this] { cancel(); });
    m_main.attached.titleField = receiptTitleEdit;
    m_main.attached.footerMemo = footerMemo;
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
    const std::optional<FontChoice> chosen = dialogs().chooseFont(fontChoiceOf(*footerMemo), this);
    if (!chosen)
        return;
    setControlFont(*footerMemo, chosen->font, chosen->color);
    m_main.saveFonts();
}
