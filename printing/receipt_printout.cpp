/*
 * Writes one repair receipt to a line stream from top to bottom: title, firm block, captioned
 * fields, signature line, optional heading and footer. PrintReceipt opens and closes the job,
 * while ReceiptWriter turns style numbers into fonts and passes the text on. Indents are runs of
 * spaces whose width follows the current font, so a style has to be chosen before the text it
 * positions.
 */
#include "printing/receipt_printout.h"

namespace {
QString spaces(int count) {
    return QString(count, QLatin1Char(' '));
}

const QString Rule = QString(130, QLatin1Char('-'));

// Holds references only, so the stream and the styles must outlive the writer.
class ReceiptWriter {
public:
    ReceiptWriter(LineStream& stream, const ReceiptStyles& styles)
        : m_stream(stream), m_styles(styles) {}

    // Accepts 2 to 6; for another number the array's at() throws std::out_of_range.
    void style(int number) { m_stream.UseFont(m_styles.style(number)); }
    void font(const PrintFont& font) { m_stream.UseFont(font); }
    void text(const QString& text) { m_stream.WriteText(text); }
    void line() { m_stream.EndLine(); }
    // A caption in style 5 and the value after it in style 6, on one line.
    void field(int indent, const QString& caption, const QString& value) {
        style(5);
        text(spaces(indent) + caption);
        style(6);
        text(value);
        line();
    }

private:
    LineStream& m_stream;
    const ReceiptStyles& m_styles;
};

void writeFirmBlock(ReceiptWriter& out, const ReceiptContent& receipt) {
    const QStringList block = {receipt.firmInfo, receipt.masterName, receipt.masterContacts};
    bool styled = false;
    // Empty values take up no line. If all three are empty, nothing is written and the previous
    // style stays in force, which does no harm because field() sets its own.
    for (const QString& value : block) {
        if (value.isEmpty())
            continue;
        // Every line of the block is in style 4, whichever of them is the first printed.
        if (!styled)
            out.style(4);
        styled = true;
        out.text(spaces(53) + value);
        out.line();
    }
}

void writeKit(ReceiptWriter& out, const QString& kit) {
    // The items print in this fixed order whatever the order of the codes: "ЗТ" still names the
    // phone before the charger. With no known code the caption stands alone.
    const KitItems items = decodeKit(kit);
    out.style(5);
    out.text(spaces(25) + QStringLiteral("Комплектность: "));
    out.style(6);
    if (items.phone)
        out.text(QStringLiteral("телефон; "));
    if (items.battery)
        out.text(QStringLiteral("аккумулятор; "));
    if (items.charger)
        out.text(QStringLiteral("зарядное устройство; "));
    out.line();
}

void writeFooter(ReceiptWriter& out, const ReceiptContent& receipt) {
    out.font(receipt.footerFont);
    // A footer whose first line is empty counts as no footer at all.
    if (receipt.footerLines.isEmpty() || receipt.footerLines.first().isEmpty())
        return;
    // Later empty lines are kept as blank ones; only an empty first line suppresses the footer,
    // together with its closing rule.
    for (const QString& line : receipt.footerLines) {
        out.text(spaces(16) + line);
        out.line();
    }
    // Back from the footer's font to style 6, so that this rule is as long as the one above the
    // heading.
    out.style(6);
    out.text(Rule);
    out.line();
}
} // namespace

KitItems decodeKit(const QString& kit) {
    KitItems items;
    // Compares Cyrillic code points, so the Latin look-alikes T and K do not count, nor do small
    // letters.
    for (const QChar c : kit) {
        if (c == QChar(0x0422)) // Т
            items.phone = true;
        else if (c == QChar(0x041A)) // К
            items.battery = true;
        else if (c == QChar(0x0417)) // З
            items.charger = true;
    }
    return items;
}

void PrintReceipt(LineStream& stream, const ReceiptContent& receipt, const ReceiptStyles& styles) {
    ReceiptWriter out(stream, styles);
    // Chosen before the job opens, so that the blank first line already has the height of style 2.
    out.style(2);
    stream.BeginJob();
    out.line();

    out.text(spaces(32) + QStringLiteral("Квитанция №") + receipt.receiptNo);
    out.style(3);
    out.text(QStringLiteral(" от ") + receipt.received + QStringLiteral("г."));
    out.line();

    writeFirmBlock(out, receipt);

    // The longer the caption, the smaller its indent, from 44 spaces for "IMEI: " down to 9 for
    // the longest, which brings the caption ends close together. A changed caption needs a new
    // count. An empty value still prints its caption.
    out.field(37, QStringLiteral("Ф.И.О.: "), receipt.client);
    out.field(21, QStringLiteral("Модель телефона: "), receipt.model);
    out.field(44, QStringLiteral("IMEI: "), receipt.imei);
    out.field(40, QStringLiteral("№ АКБ: "), receipt.batteryNo);
    writeKit(out, receipt.kit);
    out.field(9, QStringLiteral("Заявленая неисправность: "), receipt.fault);

    out.style(5);
    out.text(spaces(34) + QStringLiteral("Подпись мастера____________"));
    out.line();
    // The second line end leaves a blank line, as it does after the rule below.
    out.line();
    out.style(6);
    out.text(Rule);
    out.line();
    out.line();

    if (!receipt.heading.isEmpty()) {
        out.style(5);
        out.text(spaces(60) + receipt.heading);
        out.line();
    }
    writeFooter(out, receipt);
    // Reached with or without a footer, since writeFooter returns early on its own. If an
    // exception skips it, PrinterLineStream ends the job in its destructor.
    stream.EndJob();
}
