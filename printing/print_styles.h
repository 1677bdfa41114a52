#pragma once
// The print styles: fixed fonts designed for the screen at 96 pixels per inch and printed at
// the same size in points. They live as the fonts of hidden labels on the two print prompts.
#include "printing/line_stream.h"

#include <QPalette>

#include <array>
#include <span>

class QWidget;

// One print style as designed: its number (the caption of its hidden label "Label<number>"),
// its height at 96 pixels per inch and its style.
struct PrintStyleDesign {
    int number;
    int heightAt96;
    bool bold;
    bool italic;
};

// The receipt styles 2 to 6, on the receipt print prompt.
inline constexpr std::array<PrintStyleDesign, 5> ReceiptStyleDesigns{{
    {2, -27, true, false},
    {3, -21, false, true},
    {4, -19, false, true},
    {5, -16, true, false},
    {6, -16, false, true},
}};
// The card styles 2 to 8, on the warranty card prompt.
inline constexpr std::array<PrintStyleDesign, 7> CardStyleDesigns{{
    {2, -29, true, false},
    {3, -21, false, true},
    {4, -19, true, false},
    {5, -16, true, true},
    {6, -16, true, false},
    {7, -16, false, true},
    {8, -21, true, false},
}};

// Puts the hidden labels of the styles on a prompt window: "Label<number>", captioned with
// the number, in the style's font. Nothing changes them afterwards.
void addPrintStyleLabels(QWidget& form, std::span<const PrintStyleDesign> designs);
// Print style <number> of a prompt window: the font of its hidden label, in the label's text
// colour (the system window-text colour).
PrintFont printStyleOf(const QWidget& form, int number);

// The whole number nearest to -heightAt96 * 72 / 96, halves away from zero (-27 -> 20 pt).
int printStylePoints(int heightAt96);
// Face "Times New Roman", Cyrillic text, default pitch, no underline or strike-out; sized in
// points by printStylePoints.
QFont printStyleFont(int heightAt96, bool bold, bool italic);

// A font's size in whole points: its point size, or for a font given in pixels (as the font
// dialog may give it) the points those pixels make at 96 per inch.
int fontPoints(const QFont& font);
// The height in dots of a size in points on a printer of the given resolution, rounded to
// the nearest dot (20 pt at 600 dpi -> 167).
int deviceHeightOfPoints(int points, int dpi);

// A widget's font with its text colour: the system window-text colour for a print style
// label, the memo's text colour for a footer memo.
PrintFont printFontOf(const QWidget& widget, QPalette::ColorRole role = QPalette::WindowText);
