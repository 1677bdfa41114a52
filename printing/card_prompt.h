#pragma once
// The warranty card prompt ("Гарантийный талон").
#include <QDialog>

class QComboBox;
class QLineEdit;
class TForm1;
class TForm9;

// The boxes of the edit and issue dialog the card reads while that dialog stays open beneath.
struct CardInputs {
    const QLineEdit* count = nullptr;     // Form3.Edit9
    const QComboBox* unit = nullptr;      // Form3.ComboBox1
    const QLineEdit* worksDone = nullptr; // Form3.Edit10
};

class TForm8 : public QDialog {
    Q_OBJECT
public:
    explicit TForm8(TForm1& main, QWidget* parent = nullptr);
    void setWarrantyTerms(TForm9* terms) { m_terms = terms; }

    // Shown modally by the edit and issue dialog's "OK" for a phone issued with a warranty.
    void showForIssue(const CardInputs& inputs);

private:
    TForm1& m_main;
    TForm9* m_terms = nullptr;
    CardInputs m_inputs;
};
