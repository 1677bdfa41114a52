#include "app/program.h"
#include "register/main_window.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    prepareApplication();
    Program program;
    program.Form1->show();
    return application.exec();
}
