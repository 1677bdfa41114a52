#include "intake/edit_issue_dialog.h"

#include "register/main_window.h"

TForm3::TForm3(TForm1& main, QWidget* parent) : QDialog(parent), m_main(main) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Редактирование"));
    resize(610, 283);
}

void TForm3::loadAndShow() {}
