#include "printing/card_prompt.h"
#include "platform/form_design.h"

#include "platform/dialogs.h"
#include "platform/focused_button_enter.h"
#include "platform/memo_lines.h"
#include "platform/pictures.h"
#include "platform/program_error.h"
#include "printing/print_preview.h"
#include "printing/print_styles.h"
#include "printing/printer_line_stream.h"
#include "register/main_window.h"
#include "register/receipt_columns.h"
#include "settings/warranty_terms.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {
QString textOf(const QLineEdit* box) {
    return box ? box->text() : QString();
}
} // namespace

// The window is 570 x 181 outside, less the frame every form allows for (form_design.h).
// Neither button is auto-default (the form turns it off): an auto-default button would let Qt
// make "Нет", the one after the focused "Да", the prompt's default as it shows. Enter presses
// the focused button instead.
CardPrompt::CardPrompt(MainWindow& main, QWidget* parent)
    : QDialog(parent), printDialog(this), m_main(main),
      m_makeStream([] { return std::make_unique<PrinterLineStream>(programPrinter()); }) {
    setupUi(this);
    applyFormDesign(*this);
    move(424, 336);
    // The picture is drawn at its own size from the corner, so its lowest rows fall outside.
    printerPicture->setPixmap(picture(Picture::PrintPrompt));
    yesButton->setIcon(pictureIcon(Picture::Yes));
    noButton->setIcon(pictureIcon(Picture::No));
    previewButton->setIcon(pictureIcon(Picture::Search));
    auto* enter = new EnterClicksFocusedButton(this);
    enter->watch(yesButton);
    enter->watch(noButton);
    enter->watch(previewButton);
    addPrintStyleLabels(*this, CardStyleDesigns);

    // "Да" has no error handler of its own: a failure ends it where it happens, the
    // program-wide display shows it and the prompt stays open.
    connect(yesButton, &QPushButton::clicked, this, [this] { guarded([this] { printCard(); }); });
    connect(noButton, &QPushButton::clicked, this, [this] { skipPrinting(); });
    connect(previewButton, &QPushButton::clicked, this,
            [this] { guarded([this] { previewCard(); }); });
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

QString CardPrompt::periodText() const {
    return m_periodText(textOf(m_inputs.count),
                        m_inputs.unit ? m_inputs.unit->currentText() : QString());
}

bool CardPrompt::printCardWith(const QString& period) {
    if (!printDialog.Execute(printoutName()))
        return false;
    const std::unique_ptr<LineStream> stream = m_makeStream();
    PrintWarrantyCard(*stream, cardStyles(), cardOfCurrentRow(period));
    return true;
}

void CardPrompt::printCard() {
    // The period comes first, every time: a count that is no number stops here, before
    // any print dialog.
    printCardWith(periodText());
    // A cancelled print dialog closes the prompt too; the card is offered again only by a
    // later issue.
    accept();
}

// The period is made first here too, so a count that is no number is told before anything
// is shown. Closing the preview leaves the prompt open; printing from it closes the prompt.
void CardPrompt::previewCard() {
    const QString period = periodText();
    PrintPreview preview;
    preview.title = printoutName();
    preview.draw = [this, &period](LineStream& stream) {
        PrintWarrantyCard(stream, cardStyles(), cardOfCurrentRow(period));
    };
    // A failure while printing from the preview is shown as one of "Да" is, and the preview
    // stays open.
    preview.print = [this, &period] {
        bool printed = false;
        guarded([&] { printed = printCardWith(period); });
        return printed;
    };
    if (showPrintPreview(this, preview))
        accept();
    else
        previewButton->setFocus(); // back on the button that opened it
}

QString CardPrompt::printoutName() const {
    return QStringLiteral("Гарантийный талон ") + m_main.cell(ColReceiptNo, m_main.CurrentRow);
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
