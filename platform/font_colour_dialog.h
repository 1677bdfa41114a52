#pragma once

#include <QColor>
#include <QDialog>
#include <QFont>

class QFontDialog;
class QLabel;
class QLineEdit;
class QPushButton;

// The font dialog the program's font buttons open. Qt's own font dialog has no colour, while the
// texts whose font the master chooses (table, receipt footer, warranty terms) are stored with
// their colour: this dialog offers both, the colour starting from the one the text has now.
//
// The designed faces ("MS Sans Serif", "Times New Roman") are Windows faces. Where one is not
// installed, the dialog opens on the face that stands in for it when text is drawn (chosen in
// the list of faces, named as the designed face in the face field), and a
// font confirmed with that stand-in keeps the designed name, so the font file still names
// the face the shop's Windows PC has. Only a face the master really picks is given back
// under its own name; a size left as it was keeps the text's own size, in pixels if it had
// them.
class FontColourDialog : public QDialog {
    Q_OBJECT
public:
    FontColourDialog(const QFont& font, const QColor& color, QWidget* parent = nullptr);

    QFont selectedFont() const;
    QColor selectedColor() const { return color_; }
    void setSelectedColor(const QColor& color);

    QFontDialog* fontPart() const { return fontPart_; }
    QPushButton* colourButton() const { return colourButton_; }
    // Says which face stands in for the designed one; hidden when none does.
    QLabel* standInNote() const { return standInNote_; }
    // The face field of the font part: the designed face's name while its stand-in is chosen.
    QLineEdit* familyField() const { return familyField_; }

private:
    void chooseColour();

    QFontDialog* fontPart_ = nullptr;
    QPushButton* colourButton_ = nullptr;
    QLabel* standInNote_ = nullptr;
    QLineEdit* familyField_ = nullptr;
    QColor color_;
    QFont initial_; // the text's font as it was
    QFont shown_;   // the same font as the dialog first showed it
};
