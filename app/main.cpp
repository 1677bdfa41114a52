#include "app/program.h"
#include "platform/dialogs.h"
#include "platform/register_lock.h"
#include "register/main_window.h"

#include <QApplication>
#include <QDir>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    prepareApplication();
    // Before any window reads a file: a second copy on the same register says so and ends.
    const std::unique_ptr<RegisterLock> lock = RegisterLock::acquire(QDir::currentPath());
    if (!lock) {
        dialogs().message(registerLockedMessage());
        return 1;
    }
    return runProgram();
}
