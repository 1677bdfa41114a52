#pragma once
// What a Designer form cannot say by itself about the windows as they were drawn.
//
// The windows are designed in fonts given by their height in pixels ("MS Sans Serif" 11 px),
// while a form's font property holds whole points only: 11 px would come out as 8 pt, which
// is 10.67 px on a 96 dpi screen and a different font on another. A form therefore gives a
// widget's font family and style in its font property and the height in pixels in the
// dynamic property "fontPixelSize". A label that sizes itself to its text (its width and
// height follow the font it is shown in, which differs from machine to machine) carries the
// dynamic property "autoSize".
//
// The windows are designed by their outer size, frame and title bar included, while a form,
// like Qt, sizes a window by what lies inside them: every form takes off the same frame, 8
// pixels across and 34 down (the report window, designed 672 x 266 outside, is 664 x 232 in
// its form).
#include <QFont>

class QWidget;

// Applies both properties to the form and everything in it; call it right after setupUi.
void applyFormDesign(QWidget& form);

// "MS Sans Serif" 11 pixels high: the font most windows, the receipt table and the two
// footer memos are designed in.
QFont designFont();
