#include "printing/card_prompt.h"
#include "platform/window_frame.h"

#include "platform/dialogs.h"
#include "platform/focused_button_enter.h"
#include "platform/memo_lines.h"
#include "platform/pictures.h"
#include "platform/program_error.h"
#include "printing/print_styles.h"
#include "printing/printer_line_stream.h"
#include "register/main_window.h"
#include "settings/warranty_terms.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {
QFont promptFont() {
    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSize(18);
    font.setBold(true);
    font.setItalic(true);
    return font;
}

QFont windowFont() {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSize(8);
    return font;
}

QString textOf(const QLineEdit* box) {
    return box ? box->text() : QString();
}
} // namespace

CardPrompt::CardPrompt(MainWindow& main, QWidget* parent)
    : QDialog(parent), printDialog(this), m_main(main),
      m_makeStream([] { return std::make_unique<PrinterLineStream>(programPrinter()); }) {
    setObjectName(QStringLiteral("CardPrompt"));
    setWindowTitle(QStringLiteral("Гарантийный талон"));
    setFont(windowFont());
    move(424, 336);
    setFixedSize(insideOf(570, 181));

    questionLabel = new QLabel(QStringLiteral("Печатать гарантийный талон?"), this);
    questionLabel->setObjectName(QStringLiteral("questionLabel"));
    questionLabel->setFont(promptFont());
    questionLabel->setGeometry(184, 16, 350, 28);

    // The picture is drawn at its own size from the corner, so its lowest rows fall outside.
    printerPicture = new QLabel(this);
    printerPicture->setObjectName(QStringLiteral("printerPicture"));
    printerPicture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    printerPicture->setPixmap(picture(Picture::PrintPrompt));
    printerPicture->setGeometry(24, 16, 113, 105);

    auto button = [this](const char* name, const QString& caption, Picture icon, int left) {
        auto* b = new QPushButton(pictureIcon(icon), caption, this);
        b->setObjectName(QLatin1String(name));
        b->setFont(promptFont());
        b->setIconSize(QSize(32, 32));
        b->setGeometry(left, 88, 145, 41);
        // Neither button is the default: an auto-default button would let Qt make "Нет",
        // the one after the focused "Да", the prompt's default as it shows.
        b->setAutoDefault(false);
        return b;
    };
    yesButton = button("yesButton", QStringLiteral("Да"), Picture::Yes, 184);
    noButton = button("noButton", QStringLiteral("Нет"), Picture::No, 376);
    setTabOrder(yesButton, noButton);
    auto* enter = new EnterClicksFocusedButton(this);
    enter->watch(yesButton);
    enter->watch(noButton);
    addPrintStyleLabels(*this, CardStyleDesigns);

    // "Да" has no error handler of its own: a failure ends it where it happens, the
    // program-wide display shows it and the prompt stays open.
    connect(yesButton, &QPushButton::clicked, this, [this] { guarded([this] { printCard(); }); });
    connect(noButton, &QPushButton::clicked, this, [this] { skipPrinting(); });
}

CardStyles CardPrompt::cardStyles() const {
    CardStyles styles;
    for (const PrintStyleDesign& design : CardStyleDesigns)
        styles.style(design.number) = printStyleOf(*this, design.number);
    return styles;
}

void CardPrompt::showForIssue(const CardInputs& inputs) {
    m_inputs = inputs;
    yesButton->setFocus();
    dialogs().showModal(*this);
    m_inputs = {};
}

void CardPrompt::printCard() {
    // The period comes first, every time: a count that is no number stops here, before
    // any print dialog.
    const QString period = m_periodText(textOf(m_inputs.count),
                                        m_inputs.unit ? m_inputs.unit->currentText() : QString());
    if (printDialog.Execute()) {
        const std::unique_ptr<LineStream> stream = m_makeStream();
        PrintWarrantyCard(*stream, cardStyles(), cardOfCurrentRow(period));
    }
    // A cancelled print dialog closes the prompt too; the card is offered again only by a
    // later issue.
    accept();
}

void CardPrompt::skipPrinting() {
    reject();
}

WarrantyCard CardPrompt::cardOfCurrentRow(const QString& period) const {
    const int row = m_main.CurrentRow;
    WarrantyCard card;
    card.issued = m_main.cell(ColIssued, row);
    card.client = m_main.cell(ColClient, row);
    card.model = m_main.cell(ColModel, row);
    card.imei = m_main.cell(ColImei, row);
    card.fault = m_main.cell(ColFault, row);
    card.firmInfo = m_main.FirmInfo;
    card.period = period;
    card.worksDone = textOf(m_inputs.worksDone);
    if (m_terms) {
        card.terms = displayedLines(*m_terms->termsMemo);
        card.termsFont = printFontOf(*m_terms->termsMemo, QPalette::Text);
    }
    return card;
}
