// Backup copy speed: how long the snapshot holds the register files' lock (a save that comes
// meanwhile waits that long), how long a copy takes on the worker, and how long the backup
// window takes to list the copies (on its own thread: by their sizes) and to read them through
// (on a worker), at 1 000, 10 000 and 100 000 receipts.
//
//   build/default/bench/bench_backup [directory]   (default: a temporary directory)
#include "backup/copy_folder.h"
#include "bench/bench_support.h"

#include <QDir>
#include <QTemporaryDir>

namespace {
using namespace bench;

template <typename F> double bestMs(int runs, F run) {
    double fastest = 1e9;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        run();
        fastest = std::min(fastest, milliseconds(timer));
    }
    return fastest;
}

void measure(int receipts, const QString& where) {
    QDir(where).removeRecursively();
    QDir().mkpath(where);
    QDir::setCurrent(where);
    writeSampleRegister(QStringLiteral("base.dat"), receipts);
    const int runs = receipts >= 100000 ? 3 : 5;
    backup::Snapshot snapshot;
    const double snapshotMs = bestMs(runs, [&] { snapshot = backup::takeSnapshot(); });
    const QString copies = QDir(where).filePath(backup::copiesFolderName());
    QDateTime at(QDate(2026, 1, 1), QTime(9, 0));
    const double copyMs = bestMs(runs, [&] {
        backup::writeCopy(copies, snapshot, at);
        at = at.addDays(1);
    });
    const double sameMs = bestMs(runs, [&] { backup::sameAsNewestCopy(copies, snapshot); });
    const int listed = int(backup::listCopies(copies).size());
    const double listMs = bestMs(runs, [&] { backup::listCopies(copies, backup::Check::Sizes); });
    const double checkMs =
        bestMs(runs, [&] { backup::listCopies(copies, backup::Check::Contents); });
    std::printf("| %d | %.1f MiB | %.1f ms | %.1f ms | %.1f ms | %d | %.2f ms | %.1f ms |\n",
                receipts, double(snapshot.files.first().second.size()) / (1024 * 1024), snapshotMs,
                copyMs, sameMs, listed, listMs, checkMs);
}
} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    QTemporaryDir scratch;
    const QString root = argc > 1 ? QString::fromLocal8Bit(argv[1]) : scratch.path();
    std::printf("| Receipts | base.dat | Snapshot (lock held) | Copy | Unchanged check | Copies "
                "| List by sizes | Read through |\n|---:|---:|---:|---:|---:|---:|---:|---:|\n");
    for (const int receipts : {1000, 10000, 100000})
        measure(receipts, QDir(root).filePath(QString::number(receipts)));
    QDir::setCurrent(QDir::tempPath());
    return 0;
}
