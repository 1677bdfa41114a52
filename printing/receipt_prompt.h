#pragma once
// The receipt print prompt ("Печать") shown after a new receipt, and the main window's
// "Печать" that prints the selected receipt. Both print through the line stream in the
// receipt styles, which live on this window's hidden labels for the whole run.
#include "printing/print_dialog.h"
#include "printing/receipt_printout.h"
#include "ui_receipt_prompt.h"

#include <QDialog>
#include <QPointer>
#include <functional>
#include <memory>

class MainWindow;
class ReceiptSettingsDialog;

class ReceiptPrompt : public QDialog, public Ui::ReceiptPrompt {
    Q_OBJECT
public:
    explicit ReceiptPrompt(MainWindow& main, QWidget* parent = nullptr);
    void setReceiptSettings(ReceiptSettingsDialog* settings) { m_settings = settings; }

    // Shown by the new receipt dialog's "ОК" for the receipt it has just appended; that
    // dialog ends with the prompt.
    void showForNewReceipt(QDialog& newReceiptDialog);
    // The main window's "Печать" (MainWindow::printAction) on the selected row.
    void printFromMenu();

    void prepareForShow();
    void printReceipt();   // "Да"
    void skipPrinting();   // "Нет"
    void previewReceipt(); // "Просмотр": printing from the preview is "Да"

    // The receipt of a table row with the settings as they stand now.
    ReceiptContent receiptOf(int row) const;
    ReceiptStyles receiptStyles() const;

    // What a printout is drawn on; by default the program's printer as the print dialog
    // left it. Tests hand in their own.
    using StreamFactory = std::function<std::unique_ptr<LineStream>()>;
    void setStreamFactory(StreamFactory factory) { m_streamFactory = std::move(factory); }

    // The name of the receipt's printout, and of its PDF file: "Квитанция 12".
    QString printoutName(int row) const;

    // The controls (printerPicture, questionLabel, yesButton, noButton, previewButton) are the
    // form's (receipt_prompt.ui).
    PrintDialog printDialog{this};

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Shows the dialog and prints the row; false, with the failure told, when it could not.
    bool printRow(PrintDialog& dialog, int row);
    void mark(int row, const QString& mark);

    MainWindow& m_main;
    ReceiptSettingsDialog* m_settings = nullptr;
    QPointer<QDialog> m_newReceiptDialog; // the dialog that showed the prompt
    QPointer<QDialog> m_endsWithPrompt;   // asked to end, it goes when the prompt goes
    StreamFactory m_streamFactory;
};
