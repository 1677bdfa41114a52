#include "printing/receipt_prompt.h"
#include "platform/window_frame.h"

#include "platform/memo_lines.h"
#include "platform/pictures.h"
#include "platform/ui.h"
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

TForm5::TForm5(TForm1& main, QWidget* parent) : QDialog(parent), m_main(main) {
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("Печать"));
    move(427, 338);
    resize(insideOf(550, 201));
    QFont own(QStringLiteral("MS Sans Serif"));
    own.setPointSize(8);
    setFont(own);
    createControls();
    m_streamFactory = [] { return std::make_unique<TPrinterLineStream>(programPrinter()); };
}

void TForm5::createControls() {
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(24, 16, 113, 113);
    Image1->setPixmap(picture(Picture::PrintPrompt)
                          .scaled(113, 113, Qt::KeepAspectRatio, Qt::SmoothTransformation));

    Label1 = new QLabel(QStringLiteral("Печатать квитанцию?"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(168, 24, 340, 36);
    Label1->setFont(timesBoldItalic(24));

    BitBtn1 = pictureButton(this, QStringLiteral("BitBtn1"), QStringLiteral("Да"), Picture::Yes,
                            QRect(176, 96, 113, 41));
    BitBtn2 = pictureButton(this, QStringLiteral("BitBtn2"), QStringLiteral("Нет"), Picture::No,
                            QRect(336, 96, 113, 41));
    setTabOrder(BitBtn1, BitBtn2);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });

    addPrintStyleLabels(*this, ReceiptStyleDesigns);
}

void TForm5::showForNewReceipt(QDialog& newReceiptDialog) {
    m_newReceiptDialog = &newReceiptDialog;
    ui().showModal(*this);
}

void TForm5::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

// The new receipt dialog is modal beneath the prompt: asked to end here, it goes together
// with the prompt when the prompt is dismissed (done).
void TForm5::FormShow() {
    m_endsWithPrompt = std::exchange(m_newReceiptDialog, nullptr);
    BitBtn1->setFocus();
}

void TForm5::done(int result) {
    QDialog::done(result);
    if (QPointer<QDialog> beneath = std::exchange(m_endsWithPrompt, nullptr))
        beneath->accept();
}

// Neither button is a cancel button: Escape does not dismiss the prompt.
void TForm5::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TForm5::BitBtn1Click() {
    const int row = m_main.RecordCount;
    if (!printRow(PrintDialog1, row))
        return;
    mark(row, QStringLiteral("+"));
    accept();
}

void TForm5::BitBtn2Click() {
    mark(m_main.RecordCount, QStringLiteral("-"));
    accept();
}

void TForm5::printFromMenu() {
    const int row = m_main.CurrentRow;
    if (m_main.cell(ColReceiptNo, row).isEmpty()) {
        ui().message(QStringLiteral("Данное поле пустое!"));
        return;
    }
    if (!ui().confirm(
            QStringLiteral("Вы действительно хотите напечатать квитанцию для данной записи?")))
        return;
    PrintDialog mainWindowDialog(&m_main);
    if (printRow(mainWindowDialog, row))
        mark(row, QStringLiteral("+"));
}

bool TForm5::printRow(PrintDialog& dialog, int row) {
    try {
        if (!dialog.Execute())
            return false;
        const std::unique_ptr<LineStream> stream = m_streamFactory();
        PrintReceipt(*stream, receiptOf(row), receiptStyles());
        return true;
    } catch (const std::exception&) {
        ui().message(PrintFailed);
        return false;
    }
}

// A mark that only lived in the table would be lost if the program ended before the next
// save, and the receipt would show as never printed: it is saved at once.
void TForm5::mark(int row, const QString& mark) {
    m_main.setCell(ColReceiptPrinted, row, mark);
    m_main.Save();
}

ReceiptStyles TForm5::receiptStyles() const {
    ReceiptStyles styles;
    for (const PrintStyleDesign& design : ReceiptStyleDesigns)
        styles.style(design.number) = printStyleOf(*this, design.number);
    return styles;
}

ReceiptContent TForm5::receiptOf(int row) const {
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
        r.heading = m_settings->Edit4->text();
        r.footerLines = displayedLines(*m_settings->Memo1);
        r.footerFont = printFontOf(*m_settings->Memo1, QPalette::Text);
    }
    return r;
}
