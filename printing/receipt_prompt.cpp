#include "printing/receipt_prompt.h"

#include "register/main_window.h"

TForm5::TForm5(TForm1& main, QWidget* parent) : QDialog(parent), m_main(main) {
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("Печать"));
    setGeometry(427, 338, 550, 201);
}

void TForm5::showForNewReceipt(QDialog&) {}
void TForm5::printFromMenu() {}
