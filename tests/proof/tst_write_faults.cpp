// Every way a write can fail under a save, tried at every point: the Nth operation of the
// save (creating the temporary file, each write, the flush to disk, the rename, the sync of
// the folder that makes the rename last), a device that fills after N bytes, a write cut
// short. After each failure the user is told and the file on disk is byte-identical to the
// one before; only a failed folder sync, which comes after the rename, may leave the whole
// new content in place. When no fault is left to hit, the save must write exactly the new
// content, all of it, and its name, known to be on the disk. Then a real full disk, on a
// small tmpfs.
#include "platform/program_error.h"
#include "platform/text_file.h"
#include "register/colour_file.h"
#include "register/font_file.h"
#include "register/receipt_grid.h"
#include "settings/warranty_terms.h"
#include "tests/proof/sample_register.h"
#include "tests/proof/syscall_faults.h"
#include "tests/support/fail_device.h"
#include "tests/support/recording_dialogs.h"
#include "tests/support/small_tmpfs.h"
#include "tests/support/work_dir.h"

#include <QDir>
#include <QPlainTextEdit>
#include <QTest>
#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>

using syscall_faults::Kind;

namespace {

const QString SaveFailed = QStringLiteral("Ошибка при сохраниении базы");

// One of the program's writers, from the previous content of its file to the next.
struct Writer {
    QString file;
    std::function<void(MainWindow&)> before; // puts the previous content in place
    std::function<void(MainWindow&)> change; // makes the window hold the next content
    std::function<void(MainWindow&)> save;   // the program's own saving code, as a command runs it
    QByteArray expected;                     // what a successful save writes
};

QStringList names(const QString& directory) {
    return QDir(directory).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                     QDir::Name);
}

QStringList termsLines() {
    return {QStringLiteral("Гарантия не распространяется на телефоны со следами влаги."), QString(),
            QStringLiteral("Срок ремонта до 14 дней.")};
}

Writer writerNamed(const QString& name) {
    if (name == QLatin1String("register"))
        return {QStringLiteral("base.dat"),
                [](MainWindow& f) {
                    sample::fill(f, 3);
                    f.saveRegister();
                },
                [](MainWindow& f) { sample::fill(f, 4); }, [](MainWindow& f) { f.saveRegister(); },
                sample::registerBytes(4)};
    if (name == QLatin1String("colour")) {
        ColourRecord next;
        next.inRepair = 0x00123456;
        next.rowFill = 0;
        next.reserved = {1, 2, 3};
        return {QStringLiteral("color.dat"),
                [](MainWindow& f) { guarded([&] { f.saveColours(); }); },
                [next](MainWindow& f) { f.colours = next; },
                [](MainWindow& f) { guarded([&] { f.saveColours(); }); }, encodeColourRecord(next)};
    }
    if (name == QLatin1String("font")) {
        return {QStringLiteral("font.dat"), [](MainWindow& f) { guarded([&] { f.saveFonts(); }); },
                [](MainWindow& f) {
                    QFont font(QStringLiteral("Times New Roman"));
                    font.setPixelSize(16);
                    font.setBold(true);
                    setControlFont(f.grid(), font, QColor(0x12, 0x34, 0x56));
                },
                [](MainWindow& f) { guarded([&] { f.saveFonts(); }); }, QByteArray()};
    }
    // The warranty terms text, written by its dialog's "Ok" as the program does it.
    auto terms = std::make_shared<std::unique_ptr<WarrantyTermsDialog>>();
    const auto dialog = [terms](MainWindow& f) -> WarrantyTermsDialog& {
        if (!*terms)
            *terms = std::make_unique<WarrantyTermsDialog>(f);
        return **terms;
    };
    return {QStringLiteral("garant.dat"),
            [dialog](MainWindow& f) {
                dialog(f).termsMemo->setPlainText(QStringLiteral("old"));
                guarded([&] { dialog(f).saveTerms(); });
            },
            [dialog](MainWindow& f) { dialog(f).termsMemo->setPlainText(termsLines().join('\n')); },
            [dialog](MainWindow& f) { guarded([&] { dialog(f).saveTerms(); }); },
            textFileBytes(termsLines())};
}

} // namespace

class TestWriteFaults : public QObject {
    Q_OBJECT
private slots:
    void everyFault_data();
    void everyFault();
    void codecWritersReportEveryShortfall_data();
    void codecWritersReportEveryShortfall();
    void fullDiskOnTmpfs();
};

void TestWriteFaults::everyFault_data() {
    QTest::addColumn<QString>("writer");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("error");
    for (const char* writer : {"register", "colour", "font", "warranty terms"}) {
        QTest::addRow("%s: Nth operation fails, disk full", writer)
            << writer << int(Kind::FailOperation) << ENOSPC;
        QTest::addRow("%s: Nth operation fails, I/O error", writer)
            << writer << int(Kind::FailOperation) << EIO;
        QTest::addRow("%s: device full after N bytes", writer)
            << writer << int(Kind::FailAfter) << ENOSPC;
        QTest::addRow("%s: write cut short at N bytes", writer)
            << writer << int(Kind::ShortWrite) << ENOSPC;
    }
}

void TestWriteFaults::everyFault() {
    if (!syscall_faults::available())
        QSKIP(syscall_faults::Unavailable);
    QFETCH(QString, writer);
    QFETCH(int, kind);
    QFETCH(int, error);
    WorkDir dir;
    RecordingDialogs recording;
    MainWindow form;
    Writer w = writerNamed(writer);
    w.before(form);
    const QByteArray previous = dir.read(w.file);
    QVERIFY(!previous.isEmpty());
    w.change(form);
    const QStringList filesBefore = names(dir.path());
    const QByteArray root = QDir(dir.path()).canonicalPath().toLocal8Bit();

    int failures = 0;
    QStringList reported; // the operations whose failure the user was told of
    for (long long n = 0;; ++n) {
        recording.calls.clear();
        syscall_faults::arm({root, Kind(kind), n, error});
        w.save(form);
        const bool hit = syscall_faults::faultHit();
        const QString operation = QString::fromLatin1(syscall_faults::failedOperationName());
        const int operations = syscall_faults::operationsSeen();
        const bool unsynced = syscall_faults::unsyncedDataPutInPlace();
        const bool folderUnsynced = syscall_faults::renameNotSyncedInFolder();
        syscall_faults::disarm();
        const QString at = QStringLiteral("fault at %1").arg(n);
        const QStringList told =
            writer == QLatin1String("register") ? recording.messages() : recording.errors();
        QVERIFY2(told.size() == recording.calls.size() && told.size() <= 1,
                 qPrintable(at + QStringLiteral(": told ") + recording.calls.join('|')));
        QCOMPARE(names(dir.path()), filesBefore);
        if (told.isEmpty()) {
            // Reported as saved: the new content, all of it known to be on the disk.
            const QByteArray now = dir.read(w.file);
            if (!w.expected.isEmpty())
                QCOMPARE(now, w.expected);
            QVERIFY2(now != previous,
                     qPrintable(at + QStringLiteral(": saved, yet nothing changed")));
            QVERIFY2(!unsynced, qPrintable(at + QStringLiteral(": put in place unsynced")));
            QVERIFY2(!folderUnsynced,
                     qPrintable(at + QStringLiteral(": saved before the folder was synced")));
        } else {
            ++failures;
            if (!reported.contains(operation))
                reported << operation;
            const QByteArray now = dir.read(w.file);
            if (operation == QLatin1String("folder sync")) {
                // Renamed already: the whole new file, which a power cut might yet undo.
                QVERIFY2(now != previous, qPrintable(at + QStringLiteral(": not renamed")));
                if (!w.expected.isEmpty())
                    QCOMPARE(now, w.expected);
            } else {
                QVERIFY2(now == previous, qPrintable(at + QStringLiteral(": the file changed")));
            }
            if (writer == QLatin1String("register"))
                QCOMPARE(told.first(), SaveFailed);
            else
                QVERIFY2(!told.first().trimmed().isEmpty(),
                         qPrintable(at + ": an empty error text"));
            QVERIFY2(hit, qPrintable(at + QStringLiteral(": a save failed with no fault")));
        }
        if (!hit) {
            QVERIFY2(told.isEmpty(), qPrintable(at + QStringLiteral(": failed with no fault")));
            QVERIFY(failures > 0);
            qInfo("%d failing saves (%s), then a save of %d operations went through", failures,
                  qPrintable(reported.join(QStringLiteral(", "))), operations);
            if (Kind(kind) == Kind::FailOperation)
                QCOMPARE(reported,
                         (QStringList{"open", "write", "sync", "rename", "folder sync"}));
            break;
        }
        // Undo a save the fault did not stop, so that each try starts from the old file.
        if (told.isEmpty() || operation == QLatin1String("folder sync"))
            dir.write(w.file, previous);
        QVERIFY2(n < 1000000, "the save never got through");
    }
}

void TestWriteFaults::codecWritersReportEveryShortfall_data() {
    QTest::addColumn<QString>("writer");
    QTest::addColumn<int>("fault");
    for (const char* writer : {"register", "font", "colour", "text"}) {
        QTest::addRow("%s: fails after N bytes", writer)
            << writer << int(FailDevice::Fault::FailAfter);
        QTest::addRow("%s: short write at N bytes", writer)
            << writer << int(FailDevice::Fault::ShortWrite);
    }
}

void TestWriteFaults::codecWritersReportEveryShortfall() {
    QFETCH(QString, writer);
    QFETCH(int, fault);
    FontRecord fonts;
    fonts.entries[0].face = QStringLiteral("Times New Roman");
    ColourRecord colours;
    const auto write = [&](QIODevice& device) {
        if (writer == QLatin1String("register")) {
            int row = 0;
            return writeRegister(device, [&](ReceiptRecord& r) {
                if (++row > 3)
                    return false;
                r = {sample::receipt(row), sample::settings(3)};
                return true;
            });
        }
        if (writer == QLatin1String("font"))
            return writeFontRecord(device, fonts);
        if (writer == QLatin1String("colour"))
            return writeColourRecord(device, colours);
        return writeTextLines(device, termsLines());
    };
    FailDevice whole;
    whole.open(QIODevice::WriteOnly);
    QVERIFY(write(whole));
    const qint64 size = whole.written().size();
    for (qint64 n = 0; n < size; ++n) {
        FailDevice device(FailDevice::Fault(fault), n);
        device.open(QIODevice::WriteOnly);
        QVERIFY2(!write(device), qPrintable(QStringLiteral("a device full after %1 of %2 bytes "
                                                           "was reported as written")
                                                .arg(n)
                                                .arg(size)));
    }
    FailDevice exact(FailDevice::Fault(fault), size);
    exact.open(QIODevice::WriteOnly);
    QVERIFY(write(exact));
    QCOMPARE(exact.written(), whole.written());
}

void TestWriteFaults::fullDiskOnTmpfs() {
    WorkDir outer;
    SmallTmpfs disk(outer.file(QStringLiteral("disk")), "32k");
    if (!disk.mounted())
        QSKIP(qPrintable(QStringLiteral("cannot mount a tmpfs here (%1); the test needs root or "
                                        "CAP_SYS_ADMIN, as in CI")
                             .arg(disk.error())));
    const QString path = outer.file(QStringLiteral("disk"));
    QDir::setCurrent(path);
    RecordingDialogs recording;
    {
        MainWindow form;
        sample::fill(form, 3);
        form.saveRegister();
        QCOMPARE(outer.read(QStringLiteral("disk/base.dat")), sample::registerBytes(3));

        // Fill the disk, then free one page: the four-receipt register (4512 bytes) fits
        // only in part.
        QFile filler(path + QStringLiteral("/filler"));
        QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray page(4096, 'x');
        while (filler.write(page) == page.size()) {
        }
        QVERIFY(filler.resize(qMax<qint64>(0, filler.size() - 4096)));
        filler.close();

        recording.calls.clear();
        sample::fill(form, 4);
        form.saveRegister();
        QCOMPARE(recording.messages(), QStringList{SaveFailed});
        QCOMPARE(outer.read(QStringLiteral("disk/base.dat")), sample::registerBytes(3));
        QCOMPARE(names(path), (QStringList{QStringLiteral("base.dat"), QStringLiteral("filler")}));

        QVERIFY(QFile::remove(path + QStringLiteral("/filler")));
        recording.calls.clear();
        form.saveRegister();
        QVERIFY2(recording.calls.isEmpty(), qPrintable(recording.calls.join('|')));
        QCOMPARE(outer.read(QStringLiteral("disk/base.dat")), sample::registerBytes(4));
    }
    QDir::setCurrent(outer.path());
}

QTEST_MAIN(TestWriteFaults)
#include "tst_write_faults.moc"
