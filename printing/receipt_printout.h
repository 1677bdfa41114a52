#pragma once
// The repair receipt the client takes away, as line stream calls: every layout of it comes
// from the runs of spaces in its texts and from the style each segment is written in.
#include "printing/line_stream.h"

#include <QStringList>
#include <array>

// The completeness of the phone handed in, read back from the kit codes of the receipt.
struct KitItems {
    bool phone = false;
    bool battery = false;
    bool charger = false;
    bool operator==(const KitItems&) const = default;
};
// Only the capital letters "Т", "К" and "З" count, anywhere in the text and any number of times.
KitItems decodeKit(const QString& kit);

// The receipt styles 2 to 6.
struct ReceiptStyles {
    std::array<PrintFont, 5> fonts;
    const PrintFont& style(int number) const { return fonts.at(std::size_t(number - 2)); }
    PrintFont& style(int number) { return fonts.at(std::size_t(number - 2)); }
};

// Everything one receipt prints, as it stands at the moment of printing.
struct ReceiptContent {
    // the printed row
    QString receiptNo, received, client, model, imei, batteryNo, kit, fault;
    // the receipt settings: the firm block whole, the heading box whole, the footer memo's
    // displayed lines and its font
    QString firmInfo, masterName, masterContacts;
    QString heading;
    QStringList footerLines;
    PrintFont footerFont;
};

// Begins the job, writes the receipt and ends the job. Passes on the failures of BeginJob.
void PrintReceipt(LineStream& stream, const ReceiptContent& receipt, const ReceiptStyles& styles);
