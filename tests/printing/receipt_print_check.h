#pragma once
// What the end-to-end printing tests share: a shop with one receipt and its settings, the
// lines the client reads on it, the look of a printed page, and a private CUPS server with a
// cups-pdf queue.
#include "platform/fonts.h"
#include "printing/print_dialog.h"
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

inline bool toolsPresent() {
    return havePdfToText() && !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty();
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
    }

    QString lp(const QStringList& arguments, int* exitCode = nullptr) const {
        return run(QStringLiteral("lpstat"), arguments, exitCode);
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

    QTemporaryDir m_root{QDir::tempPath() + QStringLiteral("/zavlin-cups-XXXXXX")};
    QProcess m_server;
};

// Where cups-pdf puts the jobs of the user running the test ("Out ${HOME}/PDF").
inline QString cupsPdfFolder() {
#ifdef Q_OS_WIN
    return QDir::homePath() + QStringLiteral("/PDF");
#else
    const passwd* user = ::getpwuid(::geteuid());
    return QString::fromLocal8Bit(user ? user->pw_dir : "/root") + QStringLiteral("/PDF");
#endif
}
} // namespace receipt_check
