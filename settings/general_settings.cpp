#include "settings/general_settings.h"

#include "register/main_window.h"

#include <QLineEdit>

TForm10::TForm10(TForm1& main, QWidget* parent) : QDialog(parent), m_main(main) {
    setObjectName(QStringLiteral("Form10"));
    setWindowTitle(QStringLiteral("Общее настройки"));
    resize(310, 380);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    m_main.attached.currencyField = Edit1;
}

void TForm10::openFromMainWindow() {}
