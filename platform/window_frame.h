#pragma once

#include <QSize>

// The windows are designed by their outer size, frame and title bar included, while Qt sizes a
// window by what lies inside them. One allowance for the frame of a desktop window, so that
// every window takes off the same.
constexpr QSize insideOf(int outerWidth, int outerHeight) {
    return QSize(outerWidth - 8, outerHeight - 34);
}
