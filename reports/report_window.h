#pragma once
// The period report: count and earnings of the phones issued on a day, in a month, in a year.
#include "ui_report_window.h"

#include <QDialog>

class MainWindow;

class ReportWindow : public QDialog, public Ui::ReportWindow {
    Q_OBJECT
public:
    explicit ReportWindow(MainWindow& main, QWidget* parent = nullptr);
    // The main window's "Отчеты" (MainWindow::reportAction).
    void openFromMainWindow();

    // ---- event handlers ----
    void showReport(); // "Показать"
    void cancel();     // "Отмена"
    void hideResults();
    // "Экспорт в CSV…" here: the receipts issued in the period the boxes choose.
    void exportPeriod();
    // The main window's "Экспорт в CSV…" (MainWindow::exportCsvAction): the whole register.
    void exportRegister();

    // Every way the window closes (the button, the close box, Escape) ends here.
    void done(int result) override;

    // ---- controls ----
    // The form's (report_window.ui): the filter row, and the result rows, each caption label
    // (countCaptionLabel ...) beside its value label (countValueLabel ...); below them the
    // chart (a ReportChart) and exportCsvButton.

private:
    void fillBoxes();
    void fitCaptionsToText();
    void listYearsUpTo(int year);
    void setLabelsVisible(bool visible);
    ReportFilter chosenFilter() const;

    MainWindow& m_main;
};
