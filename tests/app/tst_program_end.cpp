// The real program, started in a register folder as the shortcut starts it and closed as the
// master closes it: the process must end, and with it the register lock, so that the next
// start is not refused as a second copy.
#include "platform/register_lock.h"
#include "tests/backup/register_files.h"
#include "tests/support/work_dir.h"

#include <QProcess>
#include <QtTest>

#ifdef Q_OS_WIN
#include <windows.h>

namespace {
// A visible top-level window of the process: a close sent before it exists would be lost.
bool showsAWindow(qint64 processId) {
    struct Search {
        DWORD processId;
        bool found = false;
    } search{DWORD(processId)};
    ::EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto* search = reinterpret_cast<Search*>(data);
            DWORD owner = 0;
            ::GetWindowThreadProcessId(window, &owner);
            if (owner == search->processId && ::IsWindowVisible(window))
                search->found = true;
            return !search->found;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}
} // namespace
#endif

class ProgramEndTest : public QObject {
    Q_OBJECT
private slots:
    void closedProgramEndsAndLetsGoOfTheRegister();
};

void ProgramEndTest::closedProgramEndsAndLetsGoOfTheRegister() {
#ifndef Q_OS_WIN
    QSKIP("the window is closed from outside by a Windows message, and the end that waited "
          "forever was seen on Windows only");
#else
    WorkDir dir;
    fixture::writeFiles(dir.path(), fixture::registerFiles(3));
    QProcess program;
    program.setWorkingDirectory(dir.path());
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(QStringLiteral(ZAVLIN_PROGRAM), {});
    QVERIFY2(program.waitForStarted(30000), qPrintable(program.errorString()));
    QTRY_VERIFY_WITH_TIMEOUT(showsAWindow(program.processId()), 60000);
    QVERIFY(!RegisterLock::acquire(dir.path())); // the program holds its register
    // The start-up copy is made on a worker thread: the end comes after threads have run.
    const QString copies = dir.file(backup::copiesFolderName());
    QTRY_VERIFY_WITH_TIMEOUT(!fixture::folderNames(copies).isEmpty(), 60000);

    // What the title bar's close button and Alt+F4 send to the window.
    program.terminate();
    QVERIFY2(program.waitForFinished(30000), "the closed program did not end");
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    QVERIFY(RegisterLock::acquire(dir.path()));
#endif
}

QTEST_GUILESS_MAIN(ProgramEndTest)
#include "tst_program_end.moc"
