#include "settings/warranty_terms.h"
#include "platform/form_design.h"

#include "platform/focused_button_enter.h"
#include "platform/memo_lines.h"
#include "platform/pictures.h"
#include "platform/program_error.h"
#include "platform/text_file.h"
#include "register/font_file.h"
#include "register/main_window.h"

#include <QPlainTextEdit>
#include <QPushButton>

WarrantyTermsDialog::WarrantyTermsDialog(MainWindow& main, QWidget* parent)
    : QDialog(parent), m_main(main) {
    // The memo's width decides where the terms wrap, and so the lines stored and printed:
    // the form keeps the window at its designed size, the inside of 562 x 662
    // (form_design.h).
    setupUi(this);
    applyFormDesign(*this);
    okButton->setIcon(pictureIcon(Picture::Ok));
    cancelButton->setIcon(pictureIcon(Picture::Cancel));

    // No button is the default, so the focused one answers Enter itself.
    auto* enter = new EnterClicksFocusedButton(this);
    for (QPushButton* button : {okButton, cancelButton, termsFontButton})
        enter->watch(button);

    // Every handler ends at its first failure, which the program-wide display shows.
    connect(okButton, &QPushButton::clicked, this, [this] { guarded([this] { saveTerms(); }); });
    connect(cancelButton, &QPushButton::clicked, this, [this] { guarded([this] { cancel(); }); });
    connect(termsFontButton, &QPushButton::clicked, this,
            [this] { guarded([this] { chooseTermsFont(); }); });

    m_main.attached.termsMemo = termsMemo;
}

void WarrantyTermsDialog::openFromMainWindow() {
    dialogs().showModal(*this);
}

void WarrantyTermsDialog::saveTerms() {
    // Every line as the memo shows it, an empty first line included: the card decides by
    // that line whether to print terms, but nothing typed is lost at the next start.
    requireWritten(writeTextLines(QStringLiteral("garant.dat"), displayedLines(*termsMemo)));
    accept();
}

void WarrantyTermsDialog::cancel() {
    reject();
}

void WarrantyTermsDialog::chooseTermsFont() {
    if (const std::optional<FontChoice> chosen =
            dialogs().chooseFont(fontChoiceOf(*termsMemo), this)) {
        setControlFont(*termsMemo, chosen->font, chosen->color);
    }
    // The font file is written whether or not a font was confirmed.
    m_main.saveFonts();
}
