#pragma once
// The print styles: fixed fonts designed for the screen at 96 pixels per inch and printed at
// the same size in points. They live as the fonts of hidden labels on the two print prompts.
#include "printing/line_stream.h"

#include <QPalette>

class QWidget;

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
