#include "printing/receipt_prompt.h"
#include "platform/form_design.h"

#include "platform/dialogs.h"
#include "platform/memo_lines.h"
#include "platform/pictures.h"
#include "printing/print_preview.h"
#include "printing/print_styles.h"
#include "printing/printer_line_stream.h"
#include "register/main_window.h"
#include "register/receipt_columns.h"
#include "settings/receipt_settings.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {
const QString PrintFailed =
    QStringLiteral("Ошибка при печати! Проверте подключение Вашего принтера");
} // namespace

// The window is 550 x 201 outside, less the frame every form allows for (form_design.h).
ReceiptPrompt::ReceiptPrompt(MainWindow& main, QWidget* parent) : QDialog(parent), m_main(main) {
    setupUi(this);
    applyFormDesign(*this);
    move(427, 338);
    printerPicture->setPixmap(picture(Picture::PrintPrompt)
                                  .scaled(113, 113, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    yesButton->setIcon(pictureIcon(Picture::Yes));
    noButton->setIcon(pictureIcon(Picture::No));
    previewButton->setIcon(pictureIcon(Picture::Search));
    connect(yesButton, &QPushButton::clicked, this, [this] { printReceipt(); });
    connect(noButton, &QPushButton::clicked, this, [this] { skipPrinting(); });
    connect(previewButton, &QPushButton::clicked, this, [this] { previewReceipt(); });

    addPrintStyleLabels(*this, ReceiptStyleDesigns);
    m_streamFactory = [] { return std::make_unique<PrinterLineStream>(programPrinter()); };
}

void ReceiptPrompt::showForNewReceipt(QDialog& newReceiptDialog) {
    m_newReceiptDialog = &newReceiptDialog;
    dialogs().showModal(*this);
}

void ReceiptPrompt::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    prepareForShow();
}

// The new receipt dialog is modal beneath the prompt: asked to end here, it goes together
// with the prompt when the prompt is dismissed (done).
void ReceiptPrompt::prepareForShow() {
    m_endsWithPrompt = std::exchange(m_newReceiptDialog, nullptr);
    yesButton->setFocus();
}

void ReceiptPrompt::done(int result) {
    QDialog::done(result);
    if (QPointer<QDialog> beneath = std::exchange(m_endsWithPrompt, nullptr))
        beneath->accept();
}

// Neither button is a cancel button: Escape does not dismiss the prompt.
void ReceiptPrompt::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void ReceiptPrompt::printReceipt() {
    const int row = m_main.RecordCount;
    if (!printRow(printDialog, row))
        return;
    mark(row, QStringLiteral("+"));
    accept();
}

void ReceiptPrompt::previewReceipt() {
    const int row = m_main.RecordCount;
    PrintPreview preview;
    preview.title = printoutName(row);
    preview.draw = [this, row](LineStream& stream) {
        PrintReceipt(stream, receiptOf(row), receiptStyles());
    };
    preview.print = [this, row] { return printRow(printDialog, row); };
    try {
        if (!showPrintPreview(this, preview)) {
            // Back in the prompt on the button that opened the preview: an Enter pressed now
            // opens it again instead of printing at once.
            previewButton->setFocus();
            return;
        }
    } catch (const std::exception&) {
        dialogs().message(PrintFailed);
        return;
    }
    mark(row, QStringLiteral("+"));
    accept();
}

QString ReceiptPrompt::printoutName(int row) const {
    return QStringLiteral("Квитанция ") + m_main.cell(ColReceiptNo, row);
}

void ReceiptPrompt::skipPrinting() {
    mark(m_main.RecordCount, QStringLiteral("-"));
    accept();
}

void ReceiptPrompt::printFromMenu() {
    const int row = m_main.CurrentRow;
    if (m_main.cell(ColReceiptNo, row).isEmpty()) {
        dialogs().message(QStringLiteral("Данное поле пустое!"));
        return;
    }
    if (!dialogs().confirm(
            QStringLiteral("Вы действительно хотите напечатать квитанцию для данной записи?")))
        return;
    PrintDialog mainWindowDialog(&m_main);
    if (printRow(mainWindowDialog, row))
        mark(row, QStringLiteral("+"));
}

bool ReceiptPrompt::printRow(PrintDialog& dialog, int row) {
    try {
        if (!dialog.Execute(printoutName(row)))
            return false;
        const std::unique_ptr<LineStream> stream = m_streamFactory();
        PrintReceipt(*stream, receiptOf(row), receiptStyles());
        return true;
    } catch (const std::exception&) {
        dialogs().message(PrintFailed);
        return false;
    }
}

// A mark that only lived in the table would be lost if the program ended before the next
// save, and the receipt would show as never printed: it is saved at once.
void ReceiptPrompt::mark(int row, const QString& mark) {
    m_main.setCell(ColReceiptPrinted, row, mark);
    m_main.saveReceipt(row);
}

ReceiptStyles ReceiptPrompt::receiptStyles() const {
    ReceiptStyles styles;
    for (const PrintStyleDesign& design : ReceiptStyleDesigns)
        styles.style(design.number) = printStyleOf(*this, design.number);
    return styles;
}

ReceiptContent ReceiptPrompt::receiptOf(int row) const {
    ReceiptContent r;
    r.receiptNo = m_main.cell(ColReceiptNo, row);
    r.received = m_main.cell(ColReceived, row);
    r.client = m_main.cell(ColClient, row);
    r.model = m_main.cell(ColModel, row);
    r.imei = m_main.cell(ColImei, row);
    r.batteryNo = m_main.cell(ColBatteryNo, row);
    r.kit = m_main.cell(ColKit, row);
    r.fault = m_main.cell(ColFault, row);
    r.firmInfo = m_main.FirmInfo;
    r.masterName = m_main.MasterName;
    r.masterContacts = m_main.MasterContacts;
    if (m_settings) {
        r.heading = m_settings->receiptTitleEdit->text();
        r.footerLines = displayedLines(*m_settings->footerMemo);
        r.footerFont = printFontOf(*m_settings->footerMemo, QPalette::Text);
    }
    return r;
}
