#include "settings/receipt_settings.h"

#include "register/main_window.h"

#include <QLineEdit>
#include <QPlainTextEdit>

TForm7::TForm7(TForm1& main, QWidget* parent) : QDialog(parent), m_main(main) {
    setObjectName(QStringLiteral("Form7"));
    setWindowTitle(QStringLiteral("Настройка квитанции"));
    resize(454, 605);
    Edit4 = new QLineEdit(this);
    Edit4->setObjectName(QStringLiteral("Edit4"));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    m_main.attached.titleField = Edit4;
    m_main.attached.footerMemo = Memo1;
}

void TForm7::openFromMainWindow() {}
