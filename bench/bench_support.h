#pragma once
// What the benchmarks share: a seam that answers nobody, the process's resident memory, the
// sample register (the same receipts the proof tests use) and the raw file operations the
// register's own are measured against.
#include "platform/dialogs.h"
#include "register/receipt_columns.h"
#include "register/receipt_table.h"
#include "register/register_file.h"
#include "tests/proof/sample_register.h"

#include <QDate>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QUrl>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace bench {

// Nobody answers messages in a benchmark, so a message cannot wait for a click.
class SilentDialogs : public Dialogs {
public:
    void message(const QString&) override {}
    bool confirm(const QString&) override { return false; }
    void error(const QString&) override {}
    int showModal(QDialog&) override { return 0; }
    std::optional<FontChoice> chooseFont(const FontChoice&, QWidget*) override { return {}; }
    std::optional<QColor> chooseColor(const QColor&, QWidget*) override { return {}; }
    bool choosePrinter(QPrinter&, QWidget*) override { return false; }
    std::optional<SaveChoice> chooseSaveFile(const QString&, const QString&, const QStringList&,
                                             QWidget*) override {
        return {};
    }
    QString chooseFolder(const QString&, QWidget*) override { return {}; }
    void openUrl(const QUrl&) override {}
};

inline long residentBytes() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return resident * sysconf(_SC_PAGESIZE);
}

inline double milliseconds(const QElapsedTimer& timer) {
    return double(timer.nsecsElapsed()) / 1e6;
}

// The sample register of `receipts` rows as its save writes it, put in place by the codec
// alone, so that a process that loads it starts with a fresh heap.
inline bool writeSampleRegister(const QString& path, int receipts) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(sample::registerBytes(receipts)) ==
                                                  qint64(receipts) * registerfile::RecordSize;
}

// The raw write the save is measured against: the same bytes over an existing file, in one
// write, then fsync. Milliseconds, or -1 on a failure.
inline double rawWriteMs(const QString& path, const QByteArray& bytes) {
    QElapsedTimer timer;
    timer.start();
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const bool ok = fd >= 0 &&
                    ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size() &&
                    ::fsync(fd) == 0;
    if (fd >= 0)
        ::close(fd);
    return ok ? milliseconds(timer) : -1;
}

// The raw read the load is measured against: the whole file in one QFile::readAll.
inline QByteArray rawRead(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Issue dates spread over 2008..2026, one receipt in ten still in repair, and money cells
// left empty now and then, as a long-used register has them.
inline void fillIssuedReceipts(ReceiptTable& table, int receiptCount) {
    QRandomGenerator random(20121);
    for (int row = 1; row <= receiptCount; ++row) {
        table.setCell(ColReceiptNo, row, QString::number(row));
        if (random.bounded(10) == 0) {
            table.setCell(ColCost, row, QString::number(random.bounded(3000)));
            continue;
        }
        const QDate issued(2008 + random.bounded(19), 1 + random.bounded(12),
                           1 + random.bounded(28));
        table.setCell(ColIssued, row, issued.toString(QStringLiteral("dd.MM.yyyy")));
        if (random.bounded(8) != 0)
            table.setCell(ColCost, row, QString::number(random.bounded(5000)));
        if (random.bounded(8) != 0)
            table.setCell(ColCharged, row, QString::number(random.bounded(12000)));
    }
}

} // namespace bench
