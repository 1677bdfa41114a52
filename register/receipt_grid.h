#pragma once
// The main window's grid over the receipt table: whole-row selection with range selection,
// 24-pixel rows, no editing in place, and one click notification for every move of the
// selection by mouse, keyboard or program. Rows are numbered as grid rows (row 0 is the header).
#include <QTableView>

class ReceiptTable;

class ReceiptGrid : public QTableView {
    Q_OBJECT
public:
    explicit ReceiptGrid(QWidget* parent = nullptr);

    // Shows the table, once, right after the window's form made the grid: the grid is built
    // by the form, which knows nothing of the table it is to show.
    void setTable(ReceiptTable& table);

    // Moves the whole-row selection to grid row r and notifies as a click; nothing happens
    // when r is already the current row. Throws ProgramError("Grid index out of range")
    // when r is 0 or at or past the rows shown.
    void selectGridRow(int row);
    // The highest-numbered grid row of the selection (1 when nothing is selected).
    int selectionBottom() const;
    // The grid row holding the current cell (1 when there is none).
    int currentGridRow() const;

    // The table's font as designed: "MS Sans Serif", 11 pixels high.
    static QFont designedFont();

    // Typed text goes nowhere: the grid has no search of its own (the search field is the
    // window's), so a key typed here never moves the selection.
    void keyboardSearch(const QString&) override {}

signals:
    // The grid's click notification: the selection moved.
    void clickNotification();
    void doubleClickNotification();

protected:
    void changeEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void selectionChanged(const QItemSelection& selected,
                          const QItemSelection& deselected) override;

private:
    void applyDesign();
    void keepSelectionOnShownRows();
    void repaintGridRow(int row);

    ReceiptTable* m_table = nullptr;
    bool m_silent = false;   // selection moves made by the grid itself notify nothing
    int m_paintedBottom = 0; // the row last painted blue as the bottom of the selection
};
