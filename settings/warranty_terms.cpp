#include "settings/warranty_terms.h"
#include "platform/widget_design.h"
#include "platform/window_frame.h"

#include "platform/focused_button_enter.h"
#include "platform/memo_lines.h"
#include "platform/pictures.h"
#include "platform/program_error.h"
#include "platform/text_file.h"
#include "register/font_file.h"
#include "register/main_window.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

QFont bigButtonFont() {
    return pixelFont(QStringLiteral("Times New Roman"), 21, true, true);
}
} // namespace

WarrantyTermsDialog::WarrantyTermsDialog(MainWindow& main, QWidget* parent)
    : QDialog(parent), m_main(main), m_termsFontChoice{designFont(), Qt::black} {
    setObjectName(QStringLiteral("WarrantyTermsDialog"));
    setWindowTitle(QStringLiteral("Настройка гарантийного талона"));
    setFont(designFont());
    // The memo's width decides where the terms wrap, and so the lines stored and printed:
    // the window keeps its designed size.
    setFixedSize(insideOf(562, 662));

    termsLabel = new QLabel(QStringLiteral("Гарантийные обязательства"), this);
    termsLabel->setObjectName(QStringLiteral("termsLabel"));
    termsLabel->setAlignment(Qt::AlignCenter);
    termsLabel->setGeometry(12, 8, 529, 16);

    termsMemo = new QPlainTextEdit(this);
    termsMemo->setObjectName(QStringLiteral("termsMemo"));
    termsMemo->setGeometry(12, 28, 529, 537);
    termsMemo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    termsMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    termsMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    termsMemo->setTabChangesFocus(true);
    termsLabel->setBuddy(termsMemo);

    termsFontButton = new QPushButton(QStringLiteral("Шрифт"), this);
    termsFontButton->setObjectName(QStringLiteral("termsFontButton"));
    termsFontButton->setGeometry(12 + (529 - 75) / 2, 581, 75, 25);

    auto bigButton = [this](const char* name, const QString& caption, Picture icon, int left) {
        auto* button = new QPushButton(pictureIcon(icon), caption, this);
        button->setObjectName(QLatin1String(name));
        button->setFont(bigButtonFont());
        button->setIconSize(QSize(32, 32));
        button->setGeometry(left, 573, 145, 41);
        button->setAutoDefault(false);
        return button;
    };
    okButton = bigButton("okButton", QStringLiteral("Ok"), Picture::Ok, 12);
    cancelButton =
        bigButton("cancelButton", QStringLiteral("Отмена"), Picture::Cancel, 12 + 529 - 145);
    termsFontButton->setAutoDefault(false);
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
    if (const std::optional<FontChoice> chosen = dialogs().chooseFont(m_termsFontChoice, this)) {
        m_termsFontChoice = *chosen;
        setControlFont(*termsMemo, chosen->font, chosen->color);
    }
    // The font file is written whether or not a font was confirmed.
    m_main.saveFonts();
}
