// The register side by side, at 1 000, 10 000 and 100 000 receipts in one run: loadRegister,
// saveRegister, the incremental search with no match and the period report, against (a) the
// raw read and the raw write with fsync of the same bytes and (b) SQLite holding the same
// rows, doing the same prefix search and the same sums as a database-backed register would. Each
// size runs in its own process, so the resident memory of one size is not hidden by the one before.
//
//   build/default/bench/bench_side_by_side [directory]   (default: a temporary directory)
//
// The table it prints is kept in bench/BENCHMARKS.md.
#include "bench/bench_support.h"
#include "register/main_window.h"
#include "register/search.h"
#include "reports/period_report.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace bench;

// Median wall time of `runs` runs, in milliseconds; `prepare` runs untimed before each.
double medianMs(int runs, const std::function<void()>& prepare, const std::function<void()>& work) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        prepare();
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(milliseconds(timer));
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// ---- SQLite, as a database-backed register would hold the receipts ----

class Database {
public:
    explicit Database(const QString& path) {
        if (sqlite3_open(path.toUtf8().constData(), &m_db) != SQLITE_OK)
            qFatal("sqlite open failed");
        exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;");
        QString columns;
        for (int c = 0; c < ColumnCount; ++c)
            columns += QStringLiteral("%1c%2 TEXT").arg(c ? ", " : "").arg(c);
        exec("CREATE TABLE receipts(" + columns.toUtf8() + ")");
    }
    ~Database() { sqlite3_close(m_db); }

    void insert(int receipts) {
        exec("BEGIN");
        QByteArray sql = "INSERT INTO receipts VALUES(?";
        for (int c = 1; c < ColumnCount; ++c)
            sql += ",?";
        sql += ")";
        sqlite3_stmt* s = prepare(sql);
        for (int row = 1; row <= receipts; ++row) {
            const auto cells = sample::receipt(row);
            for (int c = 0; c < ColumnCount; ++c) {
                const QByteArray text = cells[c].toUtf8();
                sqlite3_bind_text(s, c + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            }
            sqlite3_step(s);
            sqlite3_reset(s);
        }
        sqlite3_finalize(s);
        exec("COMMIT");
    }
    void index() { exec("CREATE INDEX client ON receipts(c1)"); }

    // The first receipt whose client starts with the text, case respected.
    qint64 firstWithPrefix(const QString& text) {
        static const QByteArray sql =
            "SELECT rowid FROM receipts WHERE c1 GLOB ?1 ORDER BY rowid LIMIT 1";
        sqlite3_stmt* s = prepare(sql);
        const QByteArray pattern = text.toUtf8() + '*';
        sqlite3_bind_text(s, 1, pattern.constData(), int(pattern.size()), SQLITE_TRANSIENT);
        const qint64 row = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int64(s, 0) : 0;
        sqlite3_finalize(s);
        return row;
    }
    // Count, cost and charged sums of the receipts issued in a year.
    double yearSums(const QString& year) {
        sqlite3_stmt* s = prepare("SELECT count(*), total(CAST(c12 AS INTEGER)), "
                                  "total(CAST(c13 AS INTEGER)) FROM receipts "
                                  "WHERE substr(c9, 7, 4) = ?1");
        const QByteArray y = year.toUtf8();
        sqlite3_bind_text(s, 1, y.constData(), int(y.size()), SQLITE_TRANSIENT);
        double sum = 0;
        if (sqlite3_step(s) == SQLITE_ROW)
            sum = sqlite3_column_double(s, 0) + sqlite3_column_double(s, 2) -
                  sqlite3_column_double(s, 1);
        sqlite3_finalize(s);
        return sum;
    }

private:
    void exec(const QByteArray& sql) {
        char* error = nullptr;
        if (sqlite3_exec(m_db, sql.constData(), nullptr, nullptr, &error) != SQLITE_OK)
            qFatal("sqlite: %s", error);
    }
    sqlite3_stmt* prepare(const QByteArray& sql) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.constData(), int(sql.size()), &s, nullptr) != SQLITE_OK)
            qFatal("sqlite: %s", sqlite3_errmsg(m_db));
        return s;
    }
    sqlite3* m_db = nullptr;
};

volatile double sink = 0; // keeps the measured work from being optimised away

void measure(const QString& directory, int receipts) {
    const int runs = receipts >= 100000 ? 5 : 9;
    QDir::setCurrent(directory);
    const QString base = QDir(directory).filePath(QStringLiteral("base.dat"));
    const QString raw = QDir(directory).filePath(QStringLiteral("raw.dat"));
    const QByteArray bytes = sample::registerBytes(receipts);

    QFile::remove(base);                        // left by a run before in the same directory
    auto form = std::make_unique<MainWindow>(); // no register yet: an empty table
    const long residentBefore = residentBytes();
    sample::fill(*form, receipts);
    const long residentLoaded = residentBytes() - residentBefore;

    const double save = medianMs(
        runs, [] {}, [&] { form->saveRegister(); });
    if (rawRead(base) != bytes)
        qFatal("saveRegister wrote other bytes than the register holds");
    const double writeRaw = medianMs(
        runs, [] {},
        [&] {
            if (rawWriteMs(raw, bytes) < 0)
                qFatal("raw write failed");
        });
    // loadRegister into an empty table, as at start-up: the window is made with the register aside.
    const QString aside = base + QStringLiteral(".aside");
    const double open = medianMs(
        runs,
        [&] {
            form.reset();
            QFile::rename(base, aside);
            form = std::make_unique<MainWindow>();
            QFile::rename(aside, base);
        },
        [&] { form->loadRegister(); });
    if (form->RecordCount != receipts)
        qFatal("loadRegister loaded %d of %d receipts", form->RecordCount, receipts);
    const double readRaw = medianMs(
        runs, [] {}, [&] { sink = double(rawRead(raw).size()); });

    // One keystroke of the incremental search: a client prefix that no row has.
    const QString noMatch = QStringLiteral("Щукин");
    const double search = medianMs(
        runs, [] {},
        [&] {
            sink = findPrefixRow(form->table(), ColClient, noMatch, 1, lastSearchedRow(receipts));
        });
    const ReportFilter year =
        reportFilter(QStringLiteral("--"), QStringLiteral("--"), QStringLiteral("2026"));
    const double report = medianMs(
        runs, [] {}, [&] { sink = periodTotals(form->table(), receipts, year).total(); });

    // A directory given again still holds the database of the run before: start afresh.
    const QString database = QDir(directory).filePath(QStringLiteral("register.sqlite"));
    for (const char* suffix : {"", "-wal", "-shm"})
        QFile::remove(database + QLatin1String(suffix));
    Database db(database);
    db.insert(receipts);
    const double sqlReport = medianMs(
        runs, [] {}, [&] { sink = db.yearSums(QStringLiteral("2026")); });
    const double sqlScan = medianMs(
        runs, [] {}, [&] { sink = double(db.firstWithPrefix(noMatch)); });
    db.index();
    const double sqlIndexed = medianMs(
        runs, [] {}, [&] { sink = double(db.firstWithPrefix(noMatch)); });

    std::printf("| %7d | %8.2f | %8.2f | %5.2f | %8.2f | %8.2f | %5.2f | %8.3f | %8.3f | %8.3f "
                "| %8.2f | %8.2f | %7.1f | %7.1f |\n",
                receipts, open, readRaw, open / readRaw, save, writeRaw, save / writeRaw, search,
                sqlScan, sqlIndexed, report, sqlReport, double(bytes.size()) / (1 << 20),
                double(residentLoaded) / (1 << 20));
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

    std::printf("| receipts | loadRegister ms | raw read ms | ratio | saveRegister ms | raw "
                "write+fsync ms | ratio "
                "| search ms | SQLite scan ms | SQLite index ms | report ms | SQLite report ms "
                "| file MiB | table RSS MiB |\n");
    std::printf("|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n");
    std::fflush(stdout);
    for (int receipts : {1000, 10000, 100000}) {
        const QString directory = QDir(root).filePath(QString::number(receipts));
        QDir().mkpath(directory);
        const pid_t child = ::fork();
        if (child == 0) {
            measure(directory, receipts);
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return 1;
    }
    return 0;
}
