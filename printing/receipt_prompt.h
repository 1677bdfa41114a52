#pragma once
// The receipt print prompt ("Печать", Form5) shown after a new receipt, and the main window's
// "Печать" that prints the selected receipt. Both print through the line stream in the
// receipt styles, which live on this window's hidden labels for the whole run.
#include "printing/print_dialog.h"
#include "printing/receipt_printout.h"

#include <QDialog>
#include <QPointer>
#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class TForm1;
class TForm7;

class TForm5 : public QDialog {
    Q_OBJECT
public:
    explicit TForm5(TForm1& main, QWidget* parent = nullptr);
    void setReceiptSettings(TForm7* settings) { m_settings = settings; }

    // Shown by the new receipt dialog's "ОК" for the receipt it has just appended; that
    // dialog ends with the prompt.
    void showForNewReceipt(QDialog& newReceiptDialog);
    // The main window's "Печать" (TForm1.N6Click) on the selected row.
    void printFromMenu();

    void FormShow();
    void BitBtn1Click(); // "Да"
    void BitBtn2Click(); // "Нет"

    // The receipt of a table row with the settings as they stand now.
    ReceiptContent receiptOf(int row) const;
    ReceiptStyles receiptStyles() const;

    // What a printout is drawn on; by default the program's printer as the print dialog
    // left it. Tests hand in their own.
    using StreamFactory = std::function<std::unique_ptr<LineStream>()>;
    void setStreamFactory(StreamFactory factory) { m_streamFactory = std::move(factory); }

    QLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    PrintDialog PrintDialog1{this};

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void createControls();
    // Shows the dialog and prints the row; false, with the failure told, when it could not.
    bool printRow(PrintDialog& dialog, int row);
    void mark(int row, const QString& mark);

    TForm1& m_main;
    TForm7* m_settings = nullptr;
    QPointer<QDialog> m_newReceiptDialog; // the dialog that showed the prompt
    QPointer<QDialog> m_endsWithPrompt;   // asked to end, it goes when the prompt goes
    StreamFactory m_streamFactory;
};
