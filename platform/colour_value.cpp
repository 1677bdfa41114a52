#include "platform/colour_value.h"

#include <QGuiApplication>
#include <QPalette>

#include <array>
#include <optional>

namespace {
struct SystemColour {
    std::optional<QPalette::ColorRole> role; // the platform's counterpart, when it has one
    QPalette::ColorGroup group = QPalette::Active;
    quint32 windowsValue = 0; // Windows' standard value, red in the low byte
};

constexpr quint32 rgb(int r, int g, int b) {
    return quint32(r) | (quint32(g) << 8) | (quint32(b) << 16);
}

// Indexed by the system colour number Windows gives each element. The platform's palette
// has no caption, border, desktop or scroll bar colours, so those keep Windows' values.
const std::array<SystemColour, 31>& systemColours() {
    using R = QPalette::ColorRole;
    static const std::array<SystemColour, 31> table = {{
        {{}, QPalette::Active, rgb(200, 200, 200)},                 // 0 scroll bar
        {{}, QPalette::Active, rgb(0, 0, 0)},                       // 1 desktop
        {{}, QPalette::Active, rgb(153, 180, 209)},                 // 2 active caption
        {{}, QPalette::Active, rgb(191, 205, 219)},                 // 3 inactive caption
        {R::Window, QPalette::Active, rgb(240, 240, 240)},          // 4 menu
        {R::Base, QPalette::Active, rgb(255, 255, 255)},            // 5 window
        {{}, QPalette::Active, rgb(100, 100, 100)},                 // 6 window frame
        {R::WindowText, QPalette::Active, rgb(0, 0, 0)},            // 7 menu text
        {R::Text, QPalette::Active, rgb(0, 0, 0)},                  // 8 window text
        {{}, QPalette::Active, rgb(0, 0, 0)},                       // 9 caption text
        {{}, QPalette::Active, rgb(180, 180, 180)},                 // 10 active border
        {{}, QPalette::Active, rgb(244, 247, 252)},                 // 11 inactive border
        {{}, QPalette::Active, rgb(171, 171, 171)},                 // 12 application workspace
        {R::Highlight, QPalette::Active, rgb(51, 153, 255)},        // 13 highlight
        {R::HighlightedText, QPalette::Active, rgb(255, 255, 255)}, // 14 highlight text
        {R::Button, QPalette::Active, rgb(240, 240, 240)},          // 15 button face
        {R::Dark, QPalette::Active, rgb(160, 160, 160)},            // 16 button shadow
        {R::Text, QPalette::Disabled, rgb(109, 109, 109)},          // 17 grey text
        {R::ButtonText, QPalette::Active, rgb(0, 0, 0)},            // 18 button text
        {{}, QPalette::Active, rgb(0, 0, 0)},                       // 19 inactive caption text
        {R::Light, QPalette::Active, rgb(255, 255, 255)},           // 20 button highlight
        {R::Shadow, QPalette::Active, rgb(105, 105, 105)},          // 21 3-D dark shadow
        {R::Midlight, QPalette::Active, rgb(227, 227, 227)},        // 22 3-D light
        {R::ToolTipText, QPalette::Active, rgb(0, 0, 0)},           // 23 tooltip text
        {R::ToolTipBase, QPalette::Active, rgb(255, 255, 225)},     // 24 tooltip background
        {{}, QPalette::Active, rgb(0, 0, 0)},                       // 25 unused
        {R::Link, QPalette::Active, rgb(0, 102, 204)},              // 26 hot-tracked item
        {{}, QPalette::Active, rgb(185, 209, 234)},                 // 27 active caption gradient
        {{}, QPalette::Active, rgb(215, 228, 242)},                 // 28 inactive caption gradient
        {R::Highlight, QPalette::Active, rgb(51, 153, 255)},        // 29 menu highlight
        {R::Window, QPalette::Active, rgb(240, 240, 240)},          // 30 menu bar
    }};
    return table;
}

bool isSystemColourValue(quint32 value) {
    return (value >> 24) == 0xFF;
}

QColor plainColour(quint32 value) {
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}
} // namespace

QColor colourFromValue(quint32 value) {
    if (!isSystemColourValue(value))
        return plainColour(value & 0x00FFFFFF);
    const quint32 index = value & 0xFF;
    if (index >= systemColours().size())
        return QColor(Qt::black); // no such element: Windows draws these black as well
    const SystemColour& system = systemColours()[index];
    if (system.role && qGuiApp)
        return QGuiApplication::palette().color(system.group, *system.role);
    return plainColour(system.windowsValue);
}

quint32 valueFromColour(const QColor& colour) {
    const QColor rgbColour = colour.toRgb();
    return quint32(rgbColour.red()) | (quint32(rgbColour.green()) << 8) |
           (quint32(rgbColour.blue()) << 16);
}
