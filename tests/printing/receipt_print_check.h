#pragma once
// What the end-to-end printing tests share: a shop with one receipt and its settings, the
// lines the client reads on it, the look of a printed page, and a private CUPS server with a
// cups-pdf queue.
#include "platform/fonts.h"
#include "printing/print_dialog.h"
#include "printing/printer_line_stream.h"
#include "printing/receipt_prompt.h"
#include "register/main_window.h"
#include "register/receipt_columns.h"
#include "settings/receipt_settings.h"
#include "tests/support/fake_clock.h"
#include "tests/support/pdf_text.h"
#include "tests/support/recording_dialogs.h"
#include "tests/support/work_dir.h"

#include <memory>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#ifndef Q_OS_WIN
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace receipt_check {
inline QString run(const QString& program, const QStringList& arguments, int* exitCode = nullptr) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, arguments);
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
    }
    if (exitCode)
        *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAll());
}

// A shop with one receipt, its settings filled in, and the prompt that prints.
struct Shop {
    WorkDir dir;
    RecordingDialogs ui;
    FakeClock clock;
    MainWindow main;
    ReceiptSettingsDialog* settings = nullptr;
    ReceiptPrompt* prompt = nullptr;
    QString number;

    Shop() {
        installFontSubstitutes();
        settings = new ReceiptSettingsDialog(main, &main);
        prompt = new ReceiptPrompt(main, &main);
        prompt->setReceiptSettings(settings);
        // A number no other run prints, so a shared output folder can be searched for it.
        number = QString::number(QRandomGenerator::global()->bounded(100000, 999999));
        main.setCell(ColReceiptNo, 1, number);
        main.setCell(ColReceived, 1, QStringLiteral("22.12.2026"));
        main.setCell(ColClient, 1, QStringLiteral("Иванов Иван"));
        main.setCell(ColModel, 1, QStringLiteral("Nokia 3310"));
        main.setCell(ColImei, 1, QStringLiteral("350000000000001"));
        main.setCell(ColBatteryNo, 1, QStringLiteral("BL-5C"));
        main.setCell(ColKit, 1, QStringLiteral("ТА;АКБ;Зар"));
        main.setCell(ColFault, 1, QStringLiteral("не включается"));
        main.RecordCount = 1;
        main.CurrentRow = 1;
        main.FirmInfo = QStringLiteral("Сервис \"Мобайл\"");
        main.MasterName = QStringLiteral("Петров Пётр");
        main.MasterContacts = QStringLiteral("тел. 123-45-67");
        settings->receiptTitleEdit->setText(QStringLiteral("Спасибо за доверие"));
        settings->footerMemo->setPlainText(QStringLiteral("Срок хранения 30 дней\nПриходите ещё"));
        ui.calls.clear(); // what start-up said about the files of an empty directory
        forgetPrinterChoice();
        overridePrinterSystem(PrinterSystem{true, false});
    }
    ~Shop() {
        overridePrinterSystem(std::nullopt);
        forgetPrinterChoice();
    }

    // "Печать" from the menu, confirmed, with the print dialog confirmed as it stands.
    void printFromMenu() {
        ui.confirmAnswers << true;
        ui.printerAnswers << true;
        prompt->printFromMenu();
    }
};

// The lines the client reads, in order, runs of blanks made single.
inline QStringList expectedLines(const Shop& shop) {
    return {"Квитанция №" + shop.number + " от 22.12.2026г.",
            "Сервис \"Мобайл\"",
            "Петров Пётр",
            "тел. 123-45-67",
            "Ф.И.О.: Иванов Иван",
            "Модель телефона: Nokia 3310",
            "IMEI: 350000000000001",
            "№ АКБ: BL-5C",
            "Комплектность: телефон; аккумулятор; зарядное устройство;",
            "Заявленая неисправность: не включается",
            "Подпись мастера____________",
            QString(130, QLatin1Char('-')),
            "Спасибо за доверие",
            "Срок хранения 30 дней",
            "Приходите ещё",
            QString(130, QLatin1Char('-'))};
}

// How many separate runs of printed rows the page shows, top to bottom: its lines of text and
// rules as the eye sees them, whatever a PDF's text layer says.
inline int inkBands(const QString& pdf, int page) {
    QTemporaryDir out;
    const QString stem = out.filePath(QStringLiteral("page"));
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-gray"), QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-f"),
         QString::number(page), QStringLiteral("-l"), QString::number(page),
         QStringLiteral("-singlefile"), QStringLiteral("-png"), pdf, stem});
    const QImage image(stem + QStringLiteral(".png"));
    if (image.isNull())
        return -1;
    int bands = 0;
    bool inBand = false;
    for (int y = 0; y < image.height(); ++y) {
        bool ink = false;
        for (int x = 0; x < image.width() && !ink; ++x)
            ink = qGray(image.pixel(x, y)) < 160;
        if (ink && !inBand)
            ++bands;
        inBand = ink;
    }
    return bands;
}

// The smallest rectangle holding every printed dot of the page, in points from the sheet's
// top-left corner (the page drawn at 4 dots a point).
inline QRectF inkBounds(const QString& pdf, int page) {
    QTemporaryDir out;
    const QString stem = out.filePath(QStringLiteral("page"));
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-gray"), QStringLiteral("-r"), QStringLiteral("288"), QStringLiteral("-f"),
         QString::number(page), QStringLiteral("-l"), QString::number(page),
         QStringLiteral("-singlefile"), QStringLiteral("-png"), pdf, stem});
    const QImage image =
        QImage(stem + QStringLiteral(".png")).convertToFormat(QImage::Format_Grayscale8);
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const uchar* row = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x)
            if (row[x] < 160) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    }
    if (right < 0)
        return {};
    return QRectF(left / 4.0, top / 4.0, (right - left + 1) / 4.0, (bottom - top + 1) / 4.0);
}

// One line of narrow capitals at the first position of a job, run on past the right edge, in
// a 10-point face: it shows where x = 0 and y = 0 fall on the sheet and how far W reaches.
// Gives W and H of the job in points.
inline QSizeF printCornerProbe(QPrinter& printer) {
    PrinterLineStream stream(printer);
    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSize(10);
    stream.UseFont(PrintFont{font, Qt::black});
    stream.BeginJob();
    stream.WriteText(QString(400, QLatin1Char('I')));
    const QSizeF size(stream.pageWidth() * 72.0 / printer.resolution(),
                      stream.pageHeight() * 72.0 / printer.resolution());
    stream.EndJob();
    return size;
}

// What the corner probe must leave on an A4 sheet (595.3 x 841.9 points) whose whole area is
// printable: W and H the sheet's, within `tolerance` points, and ink from its very corner to
// its right edge. Failures are reported through QTest; a caller that goes on after it checks
// QTest::currentTestFailed().
inline void verifyProbeAtTheSheetsCorner(const QSizeF& area, const QRectF& ink, double tolerance) {
    QVERIFY2(std::abs(area.width() - 595.3) < tolerance &&
                 std::abs(area.height() - 841.9) < tolerance,
             qPrintable(QStringLiteral("W x H: %1 x %2 pt").arg(area.width()).arg(area.height())));
    const QString seen = QStringLiteral("ink from (%1, %2) to (%3, %4) pt")
                             .arg(ink.left())
                             .arg(ink.top())
                             .arg(ink.right())
                             .arg(ink.bottom());
    // The letters' own side bearing and the room above a capital are all that lie between
    // them and the corner; the line is cut at most one letter (3.3 pt) before the edge.
    QVERIFY2(ink.left() < 2.0 && ink.top() < 5.0, qPrintable(seen));
    QVERIFY2(ink.right() > 590.0 && ink.right() <= 595.3, qPrintable(seen));
}

inline bool toolsPresent() {
    return havePdfToText() && !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty();
}

// Where cups-pdf puts the jobs of the user running the test ("Out ${HOME}/PDF").
inline QString cupsPdfFolder() {
#ifdef Q_OS_WIN
    return QDir::homePath() + QStringLiteral("/PDF"); // no CUPS on Windows: never written
#else
    const passwd* user = ::getpwuid(::geteuid());
    return QString::fromLocal8Bit(user ? user->pw_dir : "/root") + QStringLiteral("/PDF");
#endif
}

// A private CUPS server in a temporary folder, with one cups-pdf queue; it is stopped and
// removed with this object. The machine's own CUPS set-up is not touched.
class PrivateCups {
public:
    QString whyNot; // empty when the server runs and the queue is ready
    QString queue;
    QString socket;

    PrivateCups() {
#ifdef Q_OS_WIN
        whyNot = QStringLiteral("CUPS is the Linux print system; Windows prints through its own");
#else
        const QString cupsd = QStringLiteral("/usr/sbin/cupsd");
        const QString backend = QStringLiteral("/usr/lib/cups/backend/cups-pdf");
        const QString ppd = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd");
        if (!QFileInfo::exists(cupsd) || !QFileInfo::exists(ppd)) {
            whyNot = QStringLiteral("CUPS or cups-pdf is not installed");
            return;
        }
        if (::geteuid() != 0 || !QFileInfo::exists(backend)) {
            // cups-pdf is a back end only root may run; a CUPS server of an ordinary user
            // cannot use it.
            whyNot = QStringLiteral("cups-pdf needs a CUPS server started as root");
            return;
        }
        if (!m_root.isValid()) {
            whyNot = QStringLiteral("no temporary folder for the CUPS server");
            return;
        }
        start();
#endif
    }
    ~PrivateCups() {
        if (m_server.state() != QProcess::NotRunning) {
            m_server.terminate();
            if (!m_server.waitForFinished(5000))
                m_server.kill();
            m_server.waitForFinished();
        }
        // A test that failed before it read its job's file leaves none behind either.
        const QDir pdfs(cupsPdfFolder());
        for (int id = firstJob; firstJob > 0 && id < firstJob + jobsWaitedFor + 16; ++id)
            for (const QString& name :
                 pdfs.entryList({QStringLiteral("*job_%1.pdf").arg(id)}, QDir::Files))
                QFile::remove(pdfs.filePath(name));
    }

    QString lp(const QStringList& arguments, int* exitCode = nullptr) const {
        return run(QStringLiteral("lpstat"), arguments, exitCode);
    }

    // The PDF cups-pdf made of the next job of the queue not yet waited for, once CUPS has
    // completed it; jobs are numbered in the order they were sent. Empty, with the reason in
    // whyNot, when there is none.
    QString waitForNextJobPdf(const QString& folder) {
        const int id = firstJob + jobsWaitedFor++;
        const QString job = queue + QLatin1Char('-') + QString::number(id);
        bool completed = false;
        for (int i = 0; i < 300 && !completed; ++i) {
            completed =
                lp({QStringLiteral("-W"), QStringLiteral("completed"), QStringLiteral("-o"), queue})
                    .contains(job + QLatin1Char(' '));
            if (!completed)
                QTest::qWait(100);
        }
        if (!completed) {
            whyNot = QStringLiteral("job %1 did not complete: %2")
                         .arg(job, lp({QStringLiteral("-l"), QStringLiteral("-o")}));
            return {};
        }
        const QString suffix = QStringLiteral("job_%1.pdf").arg(id);
        for (int i = 0; i < 50; ++i) {
            for (const QString& name : QDir(folder).entryList(QDir::Files))
                if (name.endsWith(suffix))
                    return folder + QLatin1Char('/') + name;
            QTest::qWait(100);
        }
        whyNot = QStringLiteral("no %1 in %2").arg(suffix, folder);
        return {};
    }

private:
    void start() {
#ifndef Q_OS_WIN
        const QString r = m_root.path();
        for (const char* sub : {"spool", "cache", "state", "log", "tmp", "ppd"})
            QDir(r).mkpath(QString::fromLatin1(sub));
        // The filters run as lp and keep their copies of the job here.
        ::chmod(QFile::encodeName(r + QStringLiteral("/tmp")).constData(), 01777);
        QFile::setPermissions(r, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                     QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                     QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                     QFileDevice::ExeOther);
        socket = r + QStringLiteral("/cups.sock");
        writeFile(r + QStringLiteral("/cups-files.conf"),
                  QStringLiteral("ServerRoot %1\nRequestRoot %1/spool\nCacheDir %1/cache\n"
                                 "StateDir %1/state\nTempDir %1/tmp\nAccessLog %1/log/access_log\n"
                                 "ErrorLog %1/log/error_log\nPageLog %1/log/page_log\n"
                                 "ServerBin /usr/lib/cups\nDataDir /usr/share/cups\n"
                                 "SystemGroup root\nUser lp\nGroup lp\n")
                      .arg(r));
        writeFile(r + QStringLiteral("/cupsd.conf"),
                  QStringLiteral("Listen %1\nLogLevel warn\nWebInterface No\nBrowsing No\n"
                                 "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                 "<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                                 "  </Limit>\n</Policy>\n")
                      .arg(socket));
        // Other test runs on this machine have private servers of their own, all writing into
        // the one cups-pdf folder, where a job's file is named by its number: this server
        // numbers its jobs from a place of its own, so no two runs make the same file name.
        firstJob = QRandomGenerator::global()->bounded(100000, 900000);
        writeFile(r + QStringLiteral("/cache/job.cache"),
                  QStringLiteral("NextJobId %1\n").arg(firstJob));
        m_server.setProcessChannelMode(QProcess::MergedChannels);
        m_server.start(QStringLiteral("/usr/sbin/cupsd"),
                       {QStringLiteral("-f"), QStringLiteral("-c"),
                        r + QStringLiteral("/cupsd.conf"), QStringLiteral("-s"),
                        r + QStringLiteral("/cups-files.conf")});
        if (!m_server.waitForStarted(5000)) {
            whyNot = QStringLiteral("cupsd did not start: ") + m_server.errorString();
            return;
        }
        for (int i = 0; i < 100 && !QFileInfo::exists(socket); ++i)
            QTest::qWait(50);
        if (!QFileInfo::exists(socket)) {
            whyNot = QStringLiteral("cupsd did not open its socket: ") +
                     QString::fromUtf8(m_server.readAll());
            return;
        }
        // Everything in this process that talks to CUPS talks to this server.
        qputenv("CUPS_SERVER", socket.toUtf8());
        queue = QStringLiteral("ZavlinTest%1").arg(QCoreApplication::applicationPid());
        int code = 0;
        const QString said =
            run(QStringLiteral("lpadmin"),
                {QStringLiteral("-p"), queue, QStringLiteral("-v"), QStringLiteral("cups-pdf:/"),
                 QStringLiteral("-E"), QStringLiteral("-P"),
                 QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd")},
                &code);
        if (code != 0)
            whyNot = QStringLiteral("lpadmin could not add the cups-pdf queue: ") + said;
#endif
    }

    static void writeFile(const QString& path, const QString& text) {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(text.toUtf8());
    }

    int firstJob = 0; // none sent until the server runs
    int jobsWaitedFor = 0;
    QTemporaryDir m_root{QDir::tempPath() + QStringLiteral("/zavlin-cups-XXXXXX")};
    QProcess m_server;
};

} // namespace receipt_check
