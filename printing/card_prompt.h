#pragma once
// The warranty card prompt ("Гарантийный талон"): asks whether to print the card of the phone
// just issued and prints it in the card styles, which live here as the fonts of hidden labels.
#include "printing/card_printout.h"
#include "printing/print_dialog.h"

#include <QDialog>
#include <array>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TForm1;
class TForm9;

// The boxes of the edit and issue dialog the card reads while that dialog stays open beneath.
struct CardInputs {
    const QLineEdit* count = nullptr;     // Form3.Edit9
    const QComboBox* unit = nullptr;      // Form3.ComboBox1
    const QLineEdit* worksDone = nullptr; // Form3.Edit10
};

// The warranty period text of a count text and a unit text; throws ProgramError when the
// count is not a whole number. The main program hands in the intake's wording.
using PeriodTextFunction = std::function<QString(const QString& count, const QString& unit)>;
// Where a confirmed print dialog's card is drawn: the program's printer, or a test's record.
using StreamFactory = std::function<std::unique_ptr<LineStream>()>;

class TForm8 : public QDialog {
    Q_OBJECT
public:
    explicit TForm8(TForm1& main, QWidget* parent = nullptr);
    void setWarrantyTerms(TForm9* terms) { m_terms = terms; }
    void setPeriodText(PeriodTextFunction periodText) { m_periodText = std::move(periodText); }
    void setStreamFactory(StreamFactory factory) { m_makeStream = std::move(factory); }

    // Shown modally by the edit and issue dialog's "OK" for a phone issued with a warranty;
    // returns when the prompt has been dismissed.
    void showForIssue(const CardInputs& inputs);

    // The card styles 2 to 8: the fonts of Label2 to Label8, in the window-text colour.
    CardStyles cardStyles() const;

    // ---- event handlers ----
    void BitBtn1Click(); // "Да": period, print dialog, card, close
    void BitBtn2Click(); // "Нет"

    // ---- controls, by their design names ----
    QLabel* Label1 = nullptr;
    QLabel* Image1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    PrintDialog PrintDialog1;

private:
    WarrantyCard cardOfCurrentRow(const QString& period) const;

    TForm1& m_main;
    TForm9* m_terms = nullptr;
    PeriodTextFunction m_periodText;
    StreamFactory m_makeStream;
    CardInputs m_inputs;
};
