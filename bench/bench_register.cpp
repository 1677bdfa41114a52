// Register file speed and memory: saveRegister and loadRegister of 1 000, 10 000 and
// 100 000 receipts against the raw write (with fsync) and the raw read of the same bytes, and
// the resident memory the loaded table takes. Each size runs in its own process, so freed
// memory of one size cannot hide the growth of the next.
//
//   build/default/bench/bench_register [directory]   (default: a temporary directory)
#include "bench/bench_support.h"
#include "platform/fonts.h"
#include "register/main_window.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <sys/wait.h>

namespace {
using namespace bench;

// The best of a few runs, so one slow disk flush does not decide.
template <typename F> double best(int runs, F run) {
    double fastest = 1e9;
    for (int i = 0; i < runs; ++i)
        fastest = std::min(fastest, run());
    return fastest;
}

int measure(int receipts, const QString& where) {
    QDir::setCurrent(where);
    const int runs = receipts >= 100000 ? 3 : 5;
    long tableBytes = 0;
    double open = 1e9, save = 0;
    const QByteArray bytes = rawRead(QStringLiteral("saved.dat"));
    for (int i = 0; i < runs; ++i) {
        QFile::remove(QStringLiteral("base.dat"));
        MainWindow reader; // no register yet: an empty table
        QFile::copy(QStringLiteral("saved.dat"), QStringLiteral("base.dat"));
        const long before = residentBytes();
        QElapsedTimer timer;
        timer.start();
        reader.loadRegister();
        open = std::min(open, milliseconds(timer));
        if (i == 0)
            tableBytes = residentBytes() - before;
        if (reader.RecordCount != receipts) {
            std::fprintf(stderr, "the register was not loaded whole\n");
            return 1;
        }
        if (i == runs - 1) {
            save = best(runs, [&] {
                QElapsedTimer saving;
                saving.start();
                reader.saveRegister();
                return milliseconds(saving);
            });
            if (rawRead(QStringLiteral("base.dat")) != bytes) {
                std::fprintf(stderr, "the register did not save back as loaded\n");
                return 1;
            }
        }
    }
    const QString raw = where + QStringLiteral("/raw.dat");
    const double write = best(runs, [&] { return rawWriteMs(raw, bytes); });
    const double read = best(runs, [&] {
        QElapsedTimer timer;
        timer.start();
        return rawRead(raw).size() == bytes.size() ? milliseconds(timer) : -1;
    });
    std::printf(
        "%7d receipts %8.1f KiB | saveRegister %7.2f ms, raw write+fsync %7.2f ms, ratio %4.2f | "
        "loadRegister %7.2f ms, raw read %6.2f ms, ratio %5.2f | table %8.1f KiB, %.2f x file\n",
        receipts, bytes.size() / 1024.0, save, write, save / write, open, read, open / read,
        tableBytes / 1024.0, double(tableBytes) / bytes.size());
    return 0;
}
} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir temporary;
    const QString base = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporary.path();
    for (int receipts : {1000, 10000, 100000}) {
        const QString where = base + QStringLiteral("/r%1").arg(receipts);
        QDir().mkpath(where);
        if (!writeSampleRegister(where + QStringLiteral("/saved.dat"), receipts))
            return 1;
        std::fflush(stdout);
        const pid_t child = ::fork();
        if (child == 0) {
            QApplication application(argc, argv);
            installFontSubstitutes();
            SilentDialogs silent;
            setDialogs(&silent);
            const int result = measure(receipts, where);
            std::fflush(stdout);
            setDialogs(nullptr);
            ::_exit(result);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return 1;
    }
    return 0;
}
