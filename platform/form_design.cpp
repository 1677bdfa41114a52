#include "platform/form_design.h"

#include <QFont>
#include <QVariant>
#include <QWidget>

namespace {
void applyPixelSize(QWidget& widget) {
    const QVariant pixels = widget.property("fontPixelSize");
    if (!pixels.isValid())
        return;
    QFont font = widget.font();
    font.setPixelSize(pixels.toInt());
    widget.setFont(font);
}
} // namespace

QFont designFont() {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    font.setBold(false);
    font.setItalic(false);
    return font;
}

void applyFormDesign(QWidget& form) {
    // The form's own font first: the controls that give no size of their own inherit it.
    applyPixelSize(form);
    const QList<QWidget*> controls = form.findChildren<QWidget*>();
    for (QWidget* control : controls)
        applyPixelSize(*control);
    // Sized after every font is in place, since a label's size follows its font.
    for (QWidget* control : controls)
        if (control->property("autoSize").toBool())
            control->adjustSize();
}
