#pragma once
// Paints each receipt row in the colour of its state. It paints; it holds no state of its own.
// The choice of colours is a plain function, so the rule is tested without pixels.
#include "register/colour_record.h"

#include <QStyledItemDelegate>
#include <optional>

class MainWindow;

// Fill and text of a receipt row's cells, as 32-bit colour values (system colours allowed).
struct StatusColours {
    quint32 fill = 0;
    quint32 text = 0;
    bool operator==(const StatusColours&) const = default;
};

inline constexpr quint32 SelectedRowFill = 0xFF0000;    // blue
inline constexpr quint32 SelectedRowText = 0xFFFFFF;    // white
inline constexpr quint32 StatusText = 0x000000;         // black
inline constexpr quint32 ButtonFaceColour = 0xFF00000F; // system colour: button face

// The colours of a cell in a receipt row (row 0, the header, is never asked). nullopt means
// the row has no known state and keeps the colours the default painting chose for it.
std::optional<StatusColours> statusColours(const ColourRecord& colours, const QString& issuedDate,
                                           const QString& readyMark, bool bottomOfSelection);

class StatusPainter : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit StatusPainter(const MainWindow& form, QObject* parent = nullptr);
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    const MainWindow& m_form;
};
