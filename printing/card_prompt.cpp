#include "printing/card_prompt.h"

#include "register/main_window.h"

TForm8::TForm8(TForm1& main, QWidget* parent) : QDialog(parent), m_main(main) {
    setObjectName(QStringLiteral("Form8"));
    setWindowTitle(QStringLiteral("Гарантийный талон"));
    setGeometry(424, 336, 570, 181);
}

void TForm8::showForIssue(const CardInputs& inputs) { m_inputs = inputs; }
