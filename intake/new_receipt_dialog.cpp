#include "intake/new_receipt_dialog.h"

#include "register/main_window.h"

TForm2::TForm2(TForm1& main, QWidget* parent) : QDialog(parent), m_main(main) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Новая квитанция"));
    resize(605, 305);
}

void TForm2::prepareAndShow() {}
