#pragma once
// The warranty card given to the client with a repaired phone, as a sequence of line stream
// calls. Plain data in, stream calls out: the prompt gathers the texts, this lays them out.
#include "printing/line_stream.h"

#include <QStringList>
#include <array>

// The card styles 2 to 8, addressed by their number.
struct CardStyles {
    std::array<PrintFont, 7> fonts; // styles 2 .. 8
    const PrintFont& style(int number) const { return fonts.at(std::size_t(number - 2)); }
    PrintFont& style(int number) { return fonts.at(std::size_t(number - 2)); }
};

// Everything printed on one card.
struct WarrantyCard {
    // Cells of the issued row.
    QString issued, client, model, imei, fault;
    QString firmInfo;
    // The warranty period text: count as typed, a blank, the unit word. With `issued` it gives
    // the line "Гарантия действует до …" after the period line, when it names an end date.
    QString period;
    QString worksDone; // the works-done box of the edit and issue dialog
    QStringList terms; // the warranty terms, line by line as their memo shows them
    PrintFont termsFont;
};

// Prints the card: UseFont with style 2, BeginJob, the lines, EndJob. The stream's
// failures (a job already open, a printer that cannot be opened) reach the caller.
void PrintWarrantyCard(LineStream& stream, const CardStyles& styles, const WarrantyCard& card);
