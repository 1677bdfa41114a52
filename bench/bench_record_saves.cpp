// What a save costs for each kind of change, at 1 000, 10 000 and 100 000 receipts in one
// run: a new receipt (appended), an edit and a printed mark (rewritten in place through the
// journal), a delete (the whole register replaced), each as the windows save it, against
// (a) the raw floor, one 1128-byte record written to the end of a file and synced, and (b)
// the whole rewrite every change made before, `saveRegister`. With the bytes each change
// hands to the system (wchar of /proc/self/io), and a check that the file is then what a
// whole save of the table writes, the older records' next receipt number aside.
//
//   build/default/bench/bench_record_saves [directory]   (default: a temporary directory)
//
// The table it prints is kept in bench/BENCHMARKS.md.
#include "bench/bench_support.h"
#include "register/main_window.h"
#include "register/receipt_table.h"
#include "register/register_store.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

namespace {

using namespace bench;
using registerfile::NextReceiptNoOffset;
using registerfile::RecordSize;

// Bytes the process has handed to write() so far.
qint64 bytesHandedToWrite() {
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : io.readAll().split('\n'))
        if (line.startsWith("wchar:"))
            return line.mid(6).trimmed().toLongLong();
    return -1;
}

struct Measured {
    double ms = 0;  // median
    double kib = 0; // bytes handed to write() per run, median
};

Measured measureRuns(int runs, const std::function<void(int run)>& work) {
    std::vector<double> times, sizes;
    for (int run = 0; run < runs; ++run) {
        const qint64 written = bytesHandedToWrite();
        QElapsedTimer timer;
        timer.start();
        work(run);
        times.push_back(milliseconds(timer));
        sizes.push_back(double(bytesHandedToWrite() - written) / 1024);
    }
    std::sort(times.begin(), times.end());
    std::sort(sizes.begin(), sizes.end());
    return {times[times.size() / 2], sizes[sizes.size() / 2]};
}

// One record appended to a file of the register's size, then synced: what a change needs.
double rawRecordMs(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND);
    const QByteArray record(RecordSize, 'r');
    QElapsedTimer timer;
    timer.start();
    const bool ok = fd >= 0 && ::write(fd, record.constData(), RecordSize) == RecordSize &&
                    ::fdatasync(fd) == 0;
    const double ms = milliseconds(timer);
    if (fd >= 0)
        ::close(fd);
    if (!ok)
        qFatal("raw record write failed");
    return ms;
}

// The file must be byte for byte a whole save of the table, except the next receipt number
// of the records before the last.
void checkAtRest(MainWindow& form, const QString& base) {
    const QByteArray file = rawRead(base);
    form.saveRegister();
    const QByteArray expected = rawRead(base);
    bool same = file.size() == expected.size();
    for (qsizetype at = 0; same && at < file.size(); at += RecordSize) {
        const bool last = at + RecordSize == file.size();
        same = std::memcmp(file.constData() + at, expected.constData() + at,
                           size_t(last ? RecordSize : NextReceiptNoOffset)) == 0;
    }
    if (!same)
        qFatal("the record-level saves left another file than a whole save writes");
}

void measure(const QString& directory, int receipts) {
    const int wholeRuns = receipts >= 100000 ? 5 : 9;
    const int recordRuns = 21;
    QDir::setCurrent(directory);
    const QString base = QDir(directory).filePath(QStringLiteral("base.dat"));
    const QString raw = QDir(directory).filePath(QStringLiteral("raw.dat"));
    for (const QString& name : {base, base + QStringLiteral(".journal"), raw})
        QFile::remove(name); // left by a run before in the same directory
    MainWindow form;
    sample::fill(form, receipts);
    form.saveRegister();
    if (!writeSampleRegister(raw, receipts))
        qFatal("raw file not written");

    const Measured floor = measureRuns(recordRuns, [&](int) { rawRecordMs(raw); });
    const Measured whole = measureRuns(wholeRuns, [&](int) { form.saveRegister(); });
    const Measured append = measureRuns(recordRuns, [&](int) {
        const int row = form.RecordCount + 1;
        auto cells = sample::receipt(row);
        cells[ColReceiptNo] = QString::number(form.NextReceiptNo);
        for (int c = 0; c < ColumnCount; ++c)
            form.setCell(c, row, cells[c]);
        ++form.RecordCount;
        ++form.NextReceiptNo;
        form.saveNewReceipt(row);
    });
    const Measured edit = measureRuns(recordRuns, [&](int run) {
        const int row = 1 + (run * 7919) % form.RecordCount;
        form.setCell(ColWorksDone, row, QStringLiteral("Замена дисплея, прогон %1").arg(run));
        form.saveReceipt(row);
    });
    const Measured mark = measureRuns(recordRuns, [&](int run) {
        const int row = form.RecordCount;
        form.setCell(ColReceiptPrinted, row, run % 2 ? QStringLiteral("+") : QStringLiteral("-"));
        form.saveReceipt(row);
    });
    checkAtRest(form, base);
    const Measured erase = measureRuns(wholeRuns, [&](int) {
        form.CurrentRow = form.RecordCount / 2;
        for (int c = 0; c < ColumnCount; ++c)
            form.setCell(c, form.CurrentRow, QString());
        for (int r = form.CurrentRow; !form.cell(ColReceiptNo, r + 1).isEmpty(); ++r)
            for (int c = 0; c < ColumnCount; ++c) {
                form.setCell(c, r, form.cell(c, r + 1));
                form.setCell(c, r + 1, QString());
            }
        --form.RecordCount;
        form.saveDeletedReceipt(form.CurrentRow);
    });

    std::printf("| %7d | %7.3f | %7.3f | %5.2f | %7.3f | %5.2f | %7.3f | %5.2f | %8.2f | %6.0f "
                "| %8.2f | %5.1f / %5.1f / %5.1f / %8.1f |\n",
                receipts, floor.ms, append.ms, append.ms / floor.ms, edit.ms, edit.ms / floor.ms,
                mark.ms, mark.ms / floor.ms, whole.ms,
                whole.ms / std::max({append.ms, edit.ms, mark.ms}), erase.ms, append.kib, edit.kib,
                mark.kib, whole.kib);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SilentDialogs silent;
    setDialogs(&silent);
    QTemporaryDir temporary;
    const QString root = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporary.path();

    std::printf("| receipts | record write+sync ms | new receipt ms | ratio | edit ms | ratio "
                "| printed mark ms | ratio | whole rewrite ms | whole / slowest record save "
                "| delete ms | KiB handed to write: new / edit / mark / whole |\n");
    std::printf("|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n");
    std::fflush(stdout);
    for (int receipts : {1000, 10000, 100000}) {
        const QString directory = QDir(root).filePath(QString::number(receipts));
        QDir().mkpath(directory);
        measure(directory, receipts);
    }
    return 0;
}
