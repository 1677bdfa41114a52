// Another process for the tests to work against, as a second copy of the program or a virus
// scanner would be:
//   zavlin_file_holder lock DIR        takes the register lock on DIR, prints "locked" (or
//                                      "refused") and waits until it is killed
//   zavlin_file_holder open FILE MS    opens FILE for reading as Qt opens files (others may
//                                      read and write it, not delete or rename over it),
//                                      prints "open", keeps it open MS milliseconds, then ends
#include "platform/register_lock.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>
#include <cstdio>
#include <cstring>

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "lock") == 0) {
        const auto lock = RegisterLock::acquire(QString::fromLocal8Bit(argv[2]));
        std::printf(lock ? "locked\n" : "refused\n");
        std::fflush(stdout);
        for (;;)
            QThread::sleep(60);
    }
    if (argc == 4 && std::strcmp(argv[1], "open") == 0) {
        QFile file(QString::fromLocal8Bit(argv[2]));
        if (!file.open(QIODevice::ReadOnly)) {
            std::printf("cannot open\n");
            return 1;
        }
        std::printf("open\n");
        std::fflush(stdout);
        QThread::msleep(std::strtoul(argv[3], nullptr, 10));
        return 0;
    }
    std::fprintf(stderr, "usage: zavlin_file_holder lock DIR | open FILE MILLISECONDS\n");
    return 2;
}
