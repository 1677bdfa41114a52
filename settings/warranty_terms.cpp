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

TForm9::TForm9(TForm1& main, QWidget* parent)
    : QDialog(parent), m_main(main), m_fontDialogFont{designFont(), Qt::black} {
    setObjectName(QStringLiteral("Form9"));
    setWindowTitle(QStringLiteral("Настройка гарантийного талона"));
    setFont(designFont());
    // The memo's width decides where the terms wrap, and so the lines stored and printed:
    // the window keeps its designed size.
    setFixedSize(insideOf(562, 662));

    Label1 = new QLabel(QStringLiteral("Гарантийные обязательства"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setGeometry(12, 8, 529, 16);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(12, 28, 529, 537);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setTabChangesFocus(true);
    Label1->setBuddy(Memo1);

    Button1 = new QPushButton(QStringLiteral("Шрифт"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(12 + (529 - 75) / 2, 581, 75, 25);

    auto bigButton = [this](const char* name, const QString& caption, Picture icon, int left) {
        auto* button = new QPushButton(pictureIcon(icon), caption, this);
        button->setObjectName(QLatin1String(name));
        button->setFont(bigButtonFont());
        button->setIconSize(QSize(32, 32));
        button->setGeometry(left, 573, 145, 41);
        button->setAutoDefault(false);
        return button;
    };
    BitBtn1 = bigButton("BitBtn1", QStringLiteral("Ok"), Picture::Ok, 12);
    BitBtn2 = bigButton("BitBtn2", QStringLiteral("Отмена"), Picture::Cancel, 12 + 529 - 145);
    Button1->setAutoDefault(false);
    // No button is the default, so the focused one answers Enter itself.
    auto* enter = new EnterClicksFocusedButton(this);
    for (QPushButton* button : {BitBtn1, BitBtn2, Button1})
        enter->watch(button);

    // Every handler ends at its first failure, which the program-wide display shows.
    connect(BitBtn1, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn1Click(); }); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn2Click(); }); });
    connect(Button1, &QPushButton::clicked, this, [this] { guarded([this] { Button1Click(); }); });

    m_main.attached.termsMemo = Memo1;
}

void TForm9::openFromMainWindow() {
    ui().showModal(*this);
}

void TForm9::BitBtn1Click() {
    // Every line as the memo shows it, an empty first line included: the card decides by
    // that line whether to print terms, but nothing typed is lost at the next start.
    requireWritten(writeTextLines(QStringLiteral("garant.dat"), displayedLines(*Memo1)));
    accept();
}

void TForm9::BitBtn2Click() {
    reject();
}

void TForm9::Button1Click() {
    if (const std::optional<FontChoice> chosen = ui().chooseFont(m_fontDialogFont, this)) {
        m_fontDialogFont = *chosen;
        setControlFont(*Memo1, chosen->font, chosen->color);
    }
    // The font file is written whether or not a font was confirmed.
    m_main.Savef();
}
