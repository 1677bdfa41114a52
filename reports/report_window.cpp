#include "reports/report_window.h"

#include "register/main_window.h"

TForm4::TForm4(TForm1& main, QWidget* parent) : QDialog(parent), m_main(main) {
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("Отчеты"));
    resize(672, 266);
}

void TForm4::openFromMainWindow() {}
