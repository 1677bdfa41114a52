#include "printing/receipt_prompt.h"
#include "platform/window_frame.h"

#include "platform/dialogs.h"
#include "platform/memo_lines.h"
#include "platform/pictures.h"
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

QFont timesBoldItalic(int points) {
    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSize(points);
    font.setBold(true);
    font.setItalic(true);
    return font;
}

QPushButton* pictureButton(QWidget* parent, const QString& name, const QString& caption,
                           Picture which, const QRect& place) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(place);
    button->setFont(timesBoldItalic(16));
    button->setIcon(pictureIcon(which));
    button->setIconSize(QSize(32, 32));
    return button;
}
} // namespace

ReceiptPrompt::ReceiptPrompt(MainWindow& main, QWidget* parent) : QDialog(parent), m_main(main) {
    setObjectName(QStringLiteral("ReceiptPrompt"));
    setWindowTitle(QStringLiteral("Печать"));
    move(427, 338);
    resize(insideOf(550, 201));
    QFont own(QStringLiteral("MS Sans Serif"));
    own.setPointSize(8);
    setFont(own);
    createControls();
    m_streamFactory = [] { return std::make_unique<PrinterLineStream>(programPrinter()); };
}

void ReceiptPrompt::createControls() {
    printerPicture = new QLabel(this);
    printerPicture->setObjectName(QStringLiteral("printerPicture"));
    printerPicture->setGeometry(24, 16, 113, 113);
    printerPicture->setPixmap(picture(Picture::PrintPrompt)
                                  .scaled(113, 113, Qt::KeepAspectRatio, Qt::SmoothTransformation));

    questionLabel = new QLabel(QStringLiteral("Печатать квитанцию?"), this);
    questionLabel->setObjectName(QStringLiteral("questionLabel"));
    questionLabel->setGeometry(168, 24, 340, 36);
    questionLabel->setFont(timesBoldItalic(24));

    yesButton = pictureButton(this, QStringLiteral("yesButton"), QStringLiteral("Да"), Picture::Yes,
                              QRect(176, 96, 113, 41));
    noButton = pictureButton(this, QStringLiteral("noButton"), QStringLiteral("Нет"), Picture::No,
                             QRect(336, 96, 113, 41));
    setTabOrder(yesButton, noButton);
    connect(yesButton, &QPushButton::clicked, this, [this] { printReceipt(); });
    connect(noButton, &QPushButton::clicked, this, [this] { skipPrinting(); });

    addPrintStyleLabels(*this, ReceiptStyleDesigns);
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
        if (!dialog.Execute())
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
    m_main.saveRegister();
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
