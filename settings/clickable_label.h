#pragma once
// A label that reports a left click, for the About box's two address lines.
#include <QLabel>

#include <functional>

// Without Q_OBJECT on purpose: it adds no signal or property, so to Qt's meta-object system
// (style sheets, accessibility, the widget tree) it stays the QLabel it always was. The click
// goes to the handler its owner sets.
class ClickableLabel : public QLabel {
public:
    explicit ClickableLabel(QWidget* parent = nullptr);
    void setClickHandler(std::function<void()> onClick) { m_onClick = std::move(onClick); }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void()> m_onClick;
};
