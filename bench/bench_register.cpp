// Register file speed and memory: Save and Open of 1 000, 10 000 and 100 000 receipts against
// the raw write (with fsync) and the raw read of the same bytes, and the resident memory the
// loaded table takes. Each size runs in its own process, so freed memory of one size cannot
// hide the growth of the next.
//
//   build/default/bench/bench_register [directory]   (default: a temporary directory)
#include "register/main_window.h"

#include "platform/fonts.h"
#include "platform/ui.h"
#include "register/register_file.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <cstdio>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// Nobody answers messages in a benchmark.
class SilentUi : public Ui {
public:
    void message(const QString&) override {}
    bool confirm(const QString&) override { return false; }
    void error(const QString&) override {}
    int showModal(QDialog&) override { return 0; }
    std::optional<FontChoice> chooseFont(const FontChoice&, QWidget*) override { return {}; }
    std::optional<QColor> chooseColor(const QColor&, QWidget*) override { return {}; }
    bool choosePrinter(QPrinter&, QWidget*) override { return false; }
    void openUrl(const QUrl&) override {}
};

long residentBytes() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return resident * sysconf(_SC_PAGESIZE);
}

// A receipt as a shop writes them: names, telephones, IMEIs and battery numbers differ from
// receipt to receipt, models and faults come from a short list, about eight receipts a day,
// a third of them issued.
RecordCells receiptCells(int row) {
    static const QStringList names{
        "Иванов И.И.",    "Петрова Анна Сергеевна",   "Сидоров",  "Кузнецов П.",
        "Смирнова Ольга", "Попов Алексей Викторович", "Волков В."};
    static const QStringList models{"Nokia 3310",       "Samsung E250", "Sony Ericsson K750i",
                                    "Motorola RAZR V3", "LG KG800",     "Siemens C65"};
    static const QStringList faults{"не включается", "разбит дисплей", "не заряжается", "нет звука",
                                    "утопленник"};
    static const QStringList kits{"ТА", "ТА;АКБ", "ТА;АКБ;Зар", ""};
    const bool issued = row % 3 == 0;
    const QString day = QDate(2009, 1, 1).addDays(row / 8).toString(QStringLiteral("dd.MM.yyyy"));
    const QString later = QDate(2009, 1, 4).addDays(row / 8).toString(QStringLiteral("dd.MM.yyyy"));
    return {QString::number(row),
            names[row % names.size()] + QStringLiteral(" ") + QString::number(row % 97),
            QStringLiteral("+7 9%1").arg(row * 7919 % 1000000000, 9, 10, QLatin1Char('0')),
            models[row % models.size()],
            QStringLiteral("35%1").arg(qint64(row) * 104729 % 10000000000000LL, 13, 10,
                                       QLatin1Char('0')),
            row % 4 ? QStringLiteral("BL-%1").arg(row % 5000) : QString(),
            faults[row % faults.size()],
            day,
            QString::number(500 + row % 20 * 100),
            issued ? later : QString(),
            issued ? QStringLiteral("OK") : QStringLiteral("-"),
            kits[row % kits.size()],
            issued ? QString::number(100 + row % 7 * 50) : QString(),
            issued ? QString::number(500 + row % 20 * 100) : QString(),
            QStringLiteral("+"),
            issued ? QStringLiteral("%1 мес").arg(1 + row % 6) : QString(),
            issued ? QStringLiteral("замена разъёма питания") : QString()};
}

// The register the table would save, written with the codec alone, so that the process that
// loads it starts with a fresh heap.
bool writeSampleRegister(const QString& path, int receipts) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    int row = 0;
    return writeRegister(file, [&](ReceiptRecord& record) {
        if (++row > receipts)
            return false;
        record.cells = receiptCells(row);
        record.settings = {QStringLiteral("ООО Ремонт"),
                           QStringLiteral("Петров П."),
                           QStringLiteral("+7 900 000-00-00"),
                           QStringLiteral("КВИТАНЦИЯ"),
                           QStringLiteral("руб."),
                           receipts + 1};
        return true;
    });
}

double seconds(const QElapsedTimer& timer) {
    return timer.nsecsElapsed() / 1e9;
}

double rawWrite(const QString& path, const QByteArray& bytes) {
    QElapsedTimer timer;
    timer.start();
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const bool ok = fd >= 0 &&
                    ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size() &&
                    ::fsync(fd) == 0;
    if (fd >= 0)
        ::close(fd);
    return ok ? seconds(timer) : -1;
}

double rawRead(const QString& path, qint64 expected) {
    QElapsedTimer timer;
    timer.start();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.readAll().size() != expected)
        return -1;
    return seconds(timer);
}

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
    const QByteArray bytes = [] {
        QFile f(QStringLiteral("saved.dat"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    for (int i = 0; i < runs; ++i) {
        QFile::remove(QStringLiteral("base.dat"));
        TForm1 reader; // no register yet: an empty table
        QFile::copy(QStringLiteral("saved.dat"), QStringLiteral("base.dat"));
        const long before = residentBytes();
        QElapsedTimer timer;
        timer.start();
        reader.Open();
        open = std::min(open, seconds(timer));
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
                reader.Save();
                return seconds(saving);
            });
            QFile saved(QStringLiteral("base.dat"));
            if (!saved.open(QIODevice::ReadOnly) || saved.readAll() != bytes) {
                std::fprintf(stderr, "the register did not save back as loaded\n");
                return 1;
            }
        }
    }
    const double write = best(runs, [&] { return rawWrite(where + "/raw.dat", bytes); });
    const double read = best(runs, [&] { return rawRead(where + "/raw.dat", bytes.size()); });
    std::printf("%7d receipts %8.1f KiB | Save %7.2f ms, raw write+fsync %7.2f ms, ratio %4.2f | "
                "Open %7.2f ms, raw read %6.2f ms, ratio %5.2f | table %8.1f KiB, %.2f x file\n",
                receipts, bytes.size() / 1024.0, save * 1e3, write * 1e3, save / write, open * 1e3,
                read * 1e3, open / read, tableBytes / 1024.0, double(tableBytes) / bytes.size());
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
            SilentUi silent;
            setUi(&silent);
            const int result = measure(receipts, where);
            std::fflush(stdout);
            setUi(nullptr);
            ::_exit(result);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return 1;
    }
    return 0;
}
