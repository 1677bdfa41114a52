#pragma once
// The warranty card prompt ("Гарантийный талон"): asks whether to print the card of the phone
// just issued and prints it in the card styles, which live here as the fonts of hidden labels.
#include "printing/card_printout.h"
#include "printing/print_dialog.h"
#include "ui_card_prompt.h"

#include <QDialog>
#include <array>
#include <functional>
#include <memory>

class QComboBox;
class QLineEdit;
class MainWindow;
class WarrantyTermsDialog;

// The boxes of the edit and issue dialog the card reads while that dialog stays open beneath.
struct CardInputs {
    const QLineEdit* count = nullptr;     // the warranty count box
    const QComboBox* unit = nullptr;      // the warranty unit box
    const QLineEdit* worksDone = nullptr; // the works done box
};

// The warranty period text of a count text and a unit text; throws ProgramError when the
// count is not a whole number. The main program hands in the intake's wording.
using PeriodTextFunction = std::function<QString(const QString& count, const QString& unit)>;
// Where a confirmed print dialog's card is drawn: the program's printer, or a test's record.
using StreamFactory = std::function<std::unique_ptr<LineStream>()>;

class CardPrompt : public QDialog, public Ui::CardPrompt {
    Q_OBJECT
public:
    explicit CardPrompt(MainWindow& main, QWidget* parent = nullptr);
    void setWarrantyTerms(WarrantyTermsDialog* terms) { m_terms = terms; }
    void setPeriodText(PeriodTextFunction periodText) { m_periodText = std::move(periodText); }
    void setStreamFactory(StreamFactory factory) { m_makeStream = std::move(factory); }

    // Shown modally by the edit and issue dialog's "OK" for a phone issued with a warranty;
    // returns when the prompt has been dismissed.
    void showForIssue(const CardInputs& inputs);

    // The card styles 2 to 8: the fonts of the hidden labels printStyle2 to printStyle8, in the
    // window-text colour.
    CardStyles cardStyles() const;

    // ---- event handlers ----
    void printCard();    // "Да": period, print dialog, card, close
    void skipPrinting(); // "Нет"
    void previewCard();  // "Просмотр": period, preview; printing from it is "Да"

    // The name of the card's printout, and of its PDF file: "Гарантийный талон 12".
    QString printoutName() const;

    // ---- controls ----
    // The form's (card_prompt.ui): questionLabel, printerPicture, yesButton, noButton,
    // previewButton.
    PrintDialog printDialog;

private:
    WarrantyCard cardOfCurrentRow(const QString& period) const;
    QString periodText() const;
    // The print dialog, then the card; false when the dialog was cancelled.
    bool printCardWith(const QString& period);

    MainWindow& m_main;
    WarrantyTermsDialog* m_terms = nullptr;
    PeriodTextFunction m_periodText;
    StreamFactory m_makeStream;
    CardInputs m_inputs;
};
