#include "settings/warranty_terms.h"

#include "register/main_window.h"

#include <QPlainTextEdit>

TForm9::TForm9(TForm1& main, QWidget* parent) : QDialog(parent), m_main(main) {
    setObjectName(QStringLiteral("Form9"));
    setWindowTitle(QStringLiteral("Настройка гарантийного талона"));
    resize(562, 662);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    m_main.attached.termsMemo = Memo1;
}

void TForm9::openFromMainWindow() {}
