#pragma once
// The period report: count and earnings of the phones issued on a day, in a month, in a year.
#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class MainWindow;

class ReportWindow : public QDialog {
    Q_OBJECT
public:
    explicit ReportWindow(MainWindow& main, QWidget* parent = nullptr);
    // The main window's "Отчеты" (MainWindow::reportAction).
    void openFromMainWindow();

    // ---- event handlers ----
    void showReport(); // "Показать"
    void cancel();     // "Отмена"
    void hideResults();

    // Every way the window closes (the button, the close box, Escape) ends here.
    void done(int result) override;

    // ---- controls ----
    QLabel* periodLabel = nullptr; // "Показать отчет за"
    QLabel *dayLabel = nullptr, *monthLabel = nullptr,
           *yearLabel = nullptr;   // "День", "Месяц", "год"
    QComboBox* dayBox = nullptr;   // day
    QComboBox* monthBox = nullptr; // month
    QComboBox* yearBox = nullptr;  // year
    QPushButton* showButton = nullptr;
    QPushButton* cancelButton = nullptr;
    // Result rows: each caption label beside its value label.
    QLabel *countCaptionLabel = nullptr, *costCaptionLabel = nullptr,
           *averageCaptionLabel = nullptr, *totalCaptionLabel = nullptr,
           *chargedCaptionLabel = nullptr;
    QLabel *countValueLabel = nullptr, *costValueLabel = nullptr, *chargedValueLabel = nullptr,
           *averageValueLabel = nullptr, *totalValueLabel = nullptr;

private:
    void createFilterRow();
    void createResultRows();
    QLabel* hiddenLabel(const char* name, const QString& text, const QRect& place);
    void listYearsUpTo(int year);
    void setLabelsVisible(bool visible);

    MainWindow& m_main;
};
