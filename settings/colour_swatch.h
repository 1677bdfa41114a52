#pragma once
// A colour swatch: a small empty read-only box whose background shows a 32-bit colour
// value. It keeps the value itself, not the colour shown, so a system colour (top byte
// 0xFF) goes back into the settings as the same system colour.
#include <QLineEdit>

class ColourSwatch : public QLineEdit {
    Q_OBJECT
public:
    explicit ColourSwatch(QWidget* parent = nullptr);
    quint32 value() const { return m_value; }
    void setValue(quint32 value);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    quint32 m_value = 0;
};
