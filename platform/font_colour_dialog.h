#pragma once

#include <QColor>
#include <QDialog>
#include <QFont>

class QFontDialog;
class QPushButton;

// The font dialog the program's font buttons open. Qt's own font dialog has no colour, while the
// texts whose font the master chooses (table, receipt footer, warranty terms) are stored with
// their colour: this dialog offers both, the colour starting from the one the text has now.
class FontColourDialog : public QDialog {
    Q_OBJECT
public:
    FontColourDialog(const QFont& font, const QColor& color, QWidget* parent = nullptr);

    QFont selectedFont() const;
    QColor selectedColor() const { return color_; }
    void setSelectedColor(const QColor& color);

    QFontDialog* fontPart() const { return fontPart_; }
    QPushButton* colourButton() const { return colourButton_; }

private:
    void chooseColour();

    QFontDialog* fontPart_ = nullptr;
    QPushButton* colourButton_ = nullptr;
    QColor color_;
};
