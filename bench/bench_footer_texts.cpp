// The two footer texts at start-up and in their windows: how long the deferred step takes to
// read a "kvit.dat" of short lines and how much memory it leaves, and how long the warranty
// terms window takes to open on a "garant.dat" of one long line without blanks, and to make
// the lines its "Ok" writes. Run with QT_QPA_PLATFORM=offscreen:
//
//     build/default/bench/bench_footer_texts
#include "bench/bench_support.h"
#include "register/main_window.h"
#include "settings/receipt_settings.h"
#include "settings/warranty_terms.h"

#include "platform/fonts.h"
#include "platform/memo_lines.h"

#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>

namespace {

void writeFile(const QString& path, qint64 size, bool shortLines) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    const QByteArray line =
        shortLines ? QByteArray("Гарантия на работы 30 дней\r\n") : QByteArray(64 * 1024, 'x');
    for (qint64 written = 0; written < size;) {
        const qint64 part = std::min<qint64>(line.size(), size - written);
        file.write(line.constData(), part);
        written += part;
    }
}

struct Windows {
    bench::SilentDialogs silent;
    bool installed = (setDialogs(&silent), true);
    MainWindow main;
    ReceiptSettingsDialog receipt{main, &main};
    WarrantyTermsDialog terms{main, &main};
};

// Start-up with the file in place: the main window, its windows, and the deferred step.
void startUp(const QString& fileName, qint64 size, bool shortLines) {
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    writeFile(dir.filePath(fileName), size, shortLines);
    const long before = bench::residentBytes();
    QElapsedTimer timer;
    timer.start();
    Windows w;
    w.main.runDeferredStep();
    const double startMs = bench::milliseconds(timer);
    const long grown = bench::residentBytes() - before;
    timer.restart();
    w.terms.show();
    QApplication::processEvents();
    w.terms.repaint();
    const double openMs = bench::milliseconds(timer);
    timer.restart();
    const qsizetype lines = displayedLines(*w.terms.termsMemo).size();
    const double linesMs = bench::milliseconds(timer);
    std::printf("| %s | %8.0f KiB | %s | %9.1f ms | %7.1f MiB | %9.1f ms | %8.1f ms | %6lld |\n",
                qPrintable(fileName), double(size) / 1024,
                shortLines ? "short lines" : "no blanks  ", startMs, double(grown) / (1 << 20),
                openMs, linesMs, qlonglong(lines));
    std::fflush(stdout);
    w.terms.hide();
    setDialogs(nullptr);
    QDir::setCurrent(QDir::tempPath());
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    installFontSubstitutes();
    const QStringList sizes =
        argc > 1 ? application.arguments().mid(1) : QStringList{"16", "64", "256", "1024", "32768"};
    std::printf("| file | size | content | start-up | memory | terms window opens | Ok's lines | "
                "lines |\n|---|---:|---|---:|---:|---:|---:|---:|\n");
    for (const QString& kib : sizes) {
        const qint64 size = kib.toLongLong() * 1024;
        startUp(QStringLiteral("kvit.dat"), size, true);
        startUp(QStringLiteral("garant.dat"), size, false);
    }
    return 0;
}
