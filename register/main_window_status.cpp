// The main window's status bar: the warranty of the receipt in CurrentRow, and the menu's hints.
#include "register/main_window.h"

#include "platform/clock.h"
#include "register/receipt_grid.h"
#include "register/warranty_period.h"

#include <QAccessible>
#include <QStatusBar>
#include <QStatusTipEvent>

void MainWindow::showWarrantyStatus() {
    m_warrantyStatus = warrantyStatusText(
        cell(ColIssued, CurrentRow), cell(ColWarranty, CurrentRow), programClock().now().date());
    if (!m_showingHint)
        showStatusText(m_warrantyStatus);
}

bool MainWindow::event(QEvent* event) {
    if (event->type() != QEvent::StatusTip)
        return QMainWindow::event(event);
    // A menu item sends its hint when it is highlighted and an empty one when it is left.
    const QString hint = static_cast<QStatusTipEvent*>(event)->tip();
    m_showingHint = !hint.isEmpty();
    showStatusText(m_showingHint ? hint : m_warrantyStatus);
    return true;
}

void MainWindow::showStatusText(const QString& text) {
    if (text == statusBar->currentMessage())
        return;
    statusBar->showMessage(text);
    // A screen reader reads the bar's message as its name.
    QAccessibleEvent changed(statusBar, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}

// Issuing, editing, deleting and loading all change the current receipt through its cells.
void MainWindow::followWarrantyCells() {
    connect(&m_table, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                const int first = topLeft.row() + 1, last = bottomRight.row() + 1;
                const bool warrantyCell = rangeCoversColumn(topLeft, bottomRight, ColIssued) ||
                                          rangeCoversColumn(topLeft, bottomRight, ColWarranty);
                if (warrantyCell && first <= CurrentRow && CurrentRow <= last)
                    showWarrantyStatus();
            });
    for (auto shapeChanged : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(&m_table, shapeChanged, this, [this] { showWarrantyStatus(); });
    connect(&m_table, &QAbstractItemModel::modelReset, this, [this] { showWarrantyStatus(); });
}
