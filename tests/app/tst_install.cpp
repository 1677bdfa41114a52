// The program as a desktop finds it: installed with `cmake --install` into a scratch root,
// packed by CPack into the Debian package and unpacked again, and started through its menu
// entry's command, which makes and enters the user's register folder.
#include "app/program.h"

#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>
#ifndef Q_OS_WIN
#include <signal.h>
#endif
#include <utility>

namespace {

// The exit code starts at -1, so a Run that was never filled in counts as a failure, just like a
// command that could not start, ran too long or crashed. Callers test for 0.
struct Run {
    int exitCode = -1;
    QString output;
};

// Runs a command to its end (they take seconds) and returns its exit code and output.
Run run(const QString& program, const QStringList& arguments,
        const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
        const QString& folder = {}) {
    QProcess process;
    process.setProcessEnvironment(environment);
    // Error output is mixed into the normal output, so that a failed check can print what the
    // command complained about.
    process.setProcessChannelMode(QProcess::MergedChannels);
    // With no folder given the child inherits the test's own working directory.
    if (!folder.isEmpty())
        process.setWorkingDirectory(folder);
    process.start(program, arguments);
    // A command that cannot start or is still running after two minutes yields -1 and the reason.
    // Returning destroys the QProcess, which kills a child that still runs.
    if (!process.waitForStarted() || !process.waitForFinished(120000))
        return {-1, program + QStringLiteral(": ") + process.errorString()};
    // After a crash the exit code means nothing, so it is replaced by -1 and cannot pass for
    // success.
    const int code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return {code, QString::fromLocal8Bit(process.readAll())};
}

// The keys of the [Desktop Entry] group.
QMap<QString, QString> desktopEntry(const QString& fileName) {
    QFile file(fileName);
    QMap<QString, QString> keys;
    // A file that cannot be opened gives an empty map. Looking up a key then returns an empty
    // string, and the caller's comparison with the expected value fails.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return keys;
    bool inGroup = false;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        // A line that opens a group switches collecting on or off, so keys of later groups do not
        // overwrite those of the main one. The value is all that follows the first equals sign:
        // "Exec=a --b=c" gives the key Exec and the value "a --b=c".
        if (line.startsWith(QLatin1Char('[')))
            inGroup = line == QLatin1String("[Desktop Entry]");
        else if (inGroup && line.contains(QLatin1Char('=')))
            keys.insert(line.section(QLatin1Char('='), 0, 0), line.section(QLatin1Char('='), 1));
    }
    return keys;
}

// Every file under root, as paths relative to it.
QStringList filesUnder(const QString& root) {
    QStringList files;
    // Hidden files count too, so a stray dot file shows up in the comparison. Folders are walked
    // but not listed, so an empty one goes unnoticed.
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(root).relativeFilePath(it.next());
    // The iterator promises no order, and callers compare two of these lists element by element.
    files.sort();
    return files;
}

// The check for a file matters because folders commonly carry the execute bit as well.
bool isExecutable(const QString& fileName) {
    const QFileInfo info(fileName);
    return info.isFile() && info.isExecutable();
}

// Without the last argument the file is plain data that its owner can read and write. Scripts that
// are to be run must be given Executable.
void writeFile(const QString& fileName, const QByteArray& bytes,
               QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner) {
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
    file.close();
    QVERIFY(file.setPermissions(permissions));
}

// A running child of the given process whose program is the given file, or 0.
qint64 childRunning(qint64 parent, const QString& program) {
    // The exe links in /proc lead to the real file, so the wanted path has its own links resolved
    // before the two are compared.
    const QString wanted = QFileInfo(program).canonicalFilePath();
    // Process folders in /proc are named by number. Other entries such as "self" fail the
    // conversion and are passed over.
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool isProcess = false;
        const qint64 id = entry.toLongLong(&isProcess);
        QFile stat(QStringLiteral("/proc/%1/stat").arg(id));
        // A process can end between the listing and this open, so failing to open its stat file
        // means going on to the next entry.
        if (!isProcess || !stat.open(QIODevice::ReadOnly))
            continue;
        // "id (name) state parent ...": the name may hold blanks and brackets of its own.
        const QList<QByteArray> fields = stat.readAll().split(')').last().split(' ');
        // After the last bracket " S 7 1" splits into "", "S", "7", "1", so the parent is at index
        // 2. The program is compared as well because a freshly forked child still runs its
        // parent's program until it starts its own.
        if (fields.size() > 2 && fields.at(2).toLongLong() == parent &&
            QFileInfo(QStringLiteral("/proc/%1/exe").arg(id)).canonicalFilePath() == wanted)
            return id;
    }
    // Zero can mean "none" because no process in /proc has that number.
    return 0;
}

// The arguments a running process was started with, after its program's name.
QStringList argumentsOf(qint64 process) {
    QFile file(QStringLiteral("/proc/%1/cmdline").arg(process));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // For "prog", "text" and their zero bytes the split gives "prog", "text" and "", three pieces.
    // Taking 3 - 2 = 1 piece from index 1 leaves just "text". An argument that is empty itself is
    // kept.
    QStringList arguments;
    for (const QByteArray& argument : file.readAll().split('\0'))
        arguments << QString::fromUtf8(argument);
    // Each argument ends in a zero byte, so the split leaves one empty piece at the end.
    return arguments.mid(1, arguments.size() - 2);
}

// For the shell scripts that take the place of installed programs: the starter could not run them
// without the execute bits.
const QFile::Permissions Executable =
    QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup;

} // namespace

// Qt Test runs the private slots in the order declared, each _data slot just before the test whose
// rows it fills. initTestCase() installs, packs and unpacks once, and the tests then read the
// resulting trees through the members below. The two table-driven starter tests copy the starter
// into a temporary folder of their own for each row; tests that run the unpacked programs make
// homes with different names inside m_scratch, so they do not disturb one another.
class InstallTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test knows this name and calls it before the tests. A skip or a failed check in it keeps
    // the rest from running, so they may rely on the members being set.
    void initTestCase();
    void entryNamesInstalledFiles_data();
    void entryNamesInstalledFiles();
    void packageHoldsWhatInstallPuts();
    void packageNamesWhatTheProgramNeeds();
    void programFindsItsInstalledTranslations();
    void starterMakesAndEntersTheRegisterFolder_data();
    void starterMakesAndEntersTheRegisterFolder();
    void starterRefusesWithoutAFolder_data();
    void starterRefusesWithoutAFolder();
    void installedProgramStartsFromTheEntrysCommand();
    void installedStarterShowsWhyItDidNotStart();
    void debianToolsAcceptThePackage();
    void copyrightNamesWhatThePackageShips();
    void setUpScriptInstallsWhatThePackageBuildRuns();

private:
    // A member rather than a local, because the folder is deleted with this object and the trees
    // in it must last through all the tests.
    QTemporaryDir m_scratch;
    QString m_installed; // the DESTDIR of `cmake --install --prefix /usr`
    QString m_unpacked;  // the package unpacked with dpkg-deb -x
    // The full path of the one .deb that CPack wrote, for dpkg-deb and lintian to read.
    QString m_package;
};

void InstallTest::initTestCase() {
    // Half of the checks need an unpacked package, so a system without dpkg-deb skips the whole
    // class instead of failing it.
    if (QStandardPaths::findExecutable(QStringLiteral("dpkg-deb")).isEmpty())
        QSKIP("the Debian package tools are not on this system");
    QVERIFY(m_scratch.isValid());
    // The build folder comes from the environment at run time. If the variable is unset the path
    // becomes "/CPackConfig.cmake", and the next check stops the run.
    const QString build = qEnvironmentVariable("ZAVLIN_BINARY_DIR");
    QVERIFY(QFileInfo(build + QStringLiteral("/CPackConfig.cmake")).isFile());

    m_installed = m_scratch.filePath(QStringLiteral("installed"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // DESTDIR is put in front of the prefix: with the prefix /usr the files land in
    // <scratch>/installed/usr. The install thus works with its real prefix and needs no rights to
    // the system's own /usr.
    environment.insert(QStringLiteral("DESTDIR"), m_installed);
    Run install = run(
        QStringLiteral(ZAVLIN_CMAKE_COMMAND),
        {QStringLiteral("--install"), build, QStringLiteral("--prefix"), QStringLiteral("/usr")},
        environment);
    QVERIFY2(install.exitCode == 0, qPrintable(install.output));

    // CPack is told to write here with -B, which keeps the package out of the build tree. An older
    // package left there cannot be picked up by the search below.
    const QString packages = m_scratch.filePath(QStringLiteral("packages"));
    Run pack = run(QStringLiteral(ZAVLIN_CPACK_COMMAND),
                   {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("--config"),
                    build + QStringLiteral("/CPackConfig.cmake"), QStringLiteral("-B"), packages});
    QVERIFY2(pack.exitCode == 0, qPrintable(pack.output));
    // The rest of the file name is left to CPack, hence the pattern. Exactly one match is
    // required, so there is no doubt which package is being tested.
    const QStringList debs = QDir(packages).entryList({QStringLiteral("zavlin_*.deb")});
    QCOMPARE(debs.size(), 1);
    m_package = QDir(packages).filePath(debs.first());

    m_unpacked = m_scratch.filePath(QStringLiteral("unpacked"));
    // Option -x just extracts the files. Nothing is installed or registered with dpkg, so no root
    // rights are needed.
    Run unpack = run(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), m_package, m_unpacked});
    QVERIFY2(unpack.exitCode == 0, qPrintable(unpack.output));
}

// The paths can serve as row values because initTestCase() has already set them when Qt Test asks
// for the rows. Both trees must pass the same checks.
void InstallTest::entryNamesInstalledFiles_data() {
    QTest::addColumn<QString>("root");
    QTest::newRow("cmake --install") << m_installed;
    QTest::newRow("package") << m_unpacked;
}

void InstallTest::entryNamesInstalledFiles() {
    QFETCH(QString, root);
    const QString usr = root + QStringLiteral("/usr");
    const auto entry = desktopEntry(usr + QStringLiteral("/share/applications/zavlin.desktop"));
    QCOMPARE(entry.value(QStringLiteral("Type")), QStringLiteral("Application"));
    QCOMPARE(entry.value(QStringLiteral("Name")), QStringLiteral("Zavlin"));
    // Categories is a list closed by semicolons. Splitting it makes sure that Office stands there
    // as a whole word and not as part of a longer one.
    QVERIFY(entry.value(QStringLiteral("Categories"))
                .split(QLatin1Char(';'))
                .contains(QStringLiteral("Office")));
    // Four Cyrillic letters in a row show that the plain Comment key is in Russian. A translated
    // key such as "Comment[ru]" has a name of its own in the map and would not satisfy this.
    QVERIFY(entry.value(QStringLiteral("Comment"))
                .contains(QRegularExpression(QStringLiteral("\\p{Cyrillic}{4}"))));

    // The command and the program it starts are where a desktop looks for them (on PATH).
    const QString command = entry.value(QStringLiteral("Exec")).section(QLatin1Char(' '), 0, 0);
    // A bare name makes the desktop search PATH. A path with a slash would tie the entry to one
    // place.
    QVERIFY(!command.contains(QLatin1Char('/')));
    QVERIFY2(isExecutable(usr + QStringLiteral("/bin/") + command), qPrintable(command));
    // Desktops hide an entry whose TryExec cannot be found, so it has to name the same command as
    // Exec.
    QCOMPARE(entry.value(QStringLiteral("TryExec")), command);
    QVERIFY(isExecutable(usr + QStringLiteral("/bin/zavlin")));
    // Where the starter looks for the program that says why it did not start the program.
    QVERIFY(isExecutable(usr + QStringLiteral("/libexec/zavlin/zavlin-start-message")));

    // Icon is a theme name with neither folder nor extension, so the path is built the way the
    // hicolor theme lays it out. The side fills both places of %1: 48 gives "48x48/apps/".
    const QString icon = entry.value(QStringLiteral("Icon"));
    for (int side : {16, 32, 48, 256}) {
        const QImage image(
            usr + QStringLiteral("/share/icons/hicolor/%1x%1/apps/%2.png").arg(side).arg(icon));
        // An image that is missing or cannot be read loads as a null image of size 0 by 0, so this
        // check also covers its presence.
        QVERIFY2(image.size() == QSize(side, side), qPrintable(QString::number(side)));
        QVERIFY(image.hasAlphaChannel());
    }
}

void InstallTest::packageHoldsWhatInstallPuts() {
    // Both lists are sorted and relative to their roots, so a file found in just one of the trees
    // makes them differ.
    QCOMPARE(filesUnder(m_unpacked), filesUnder(m_installed));

    // Owned by root and readable by all; the three programs runnable by all.
    Run listing = run(QStringLiteral("dpkg-deb"), {QStringLiteral("-c"), m_package});
    QCOMPARE(listing.exitCode, 0);
    // The listing ends in a newline. The empty piece after it must be dropped, or it would fail
    // the owner check.
    const QStringList lines = listing.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Without this an empty listing would pass, since the loop would check nothing.
    QVERIFY(!lines.isEmpty());
    for (const QString& line : lines) {
        QVERIFY2(line.contains(QLatin1String(" root/root ")), qPrintable(line));
        // The path closes each of these lines, and its leading "./usr" keeps one name from
        // matching another: a line ending in "./usr/bin/zavlin-start" does not end in
        // "./usr/bin/zavlin".
        const bool command =
            line.endsWith(QLatin1String("./usr/bin/zavlin")) ||
            line.endsWith(QLatin1String("./usr/bin/zavlin-start")) ||
            line.endsWith(QLatin1String("./usr/libexec/zavlin/zavlin-start-message"));
        // Modes are compared for regular files, whose lines begin with "-". Folders get the owner
        // check but no mode check.
        if (command)
            QVERIFY2(line.startsWith(QLatin1String("-rwxr-xr-x")), qPrintable(line));
        else if (line.startsWith(QLatin1Char('-')))
            QVERIFY2(line.startsWith(QLatin1String("-rw-r--r--")), qPrintable(line));
    }
}

void InstallTest::packageNamesWhatTheProgramNeeds() {
    Run fields =
        run(QStringLiteral("dpkg-deb"),
            {QStringLiteral("-f"), m_package, QStringLiteral("Package"), QStringLiteral("Version"),
             QStringLiteral("Depends"), QStringLiteral("Recommends")});
    QCOMPARE(fields.exitCode, 0);
    // The newline belongs to the pattern: it rules out a longer package name that merely starts
    // with zavlin.
    QVERIFY2(fields.output.contains(QLatin1String("Package: zavlin\n")), qPrintable(fields.output));
    // Matches the start of the version, so a Debian revision may follow, as in "1.13-1". The
    // number has to be changed here when the version goes up.
    QVERIFY(fields.output.contains(QLatin1String("Version: 1.13")));
    // Cut down to the Depends line, so that a name appearing under Recommends does not count as a
    // dependency.
    const QString depends =
        fields.output.section(QLatin1String("Depends:"), 1).section(QLatin1Char('\n'), 0, 0);
    // The names are searched as parts of the line, which lets through version conditions and
    // longer names: "libqt6core6 (>= 6)" and "libqt6core6t64" both contain "libqt6core6".
    for (const char* needed : {"libqt6widgets6", "libqt6printsupport6", "libqt6gui6", "libqt6core6",
                               "libc6", "fonts-liberation"})
        QVERIFY2(depends.contains(QLatin1String(needed)), needed);
    // libqt6gui6 brings the X11 plugin; a Wayland desktop wants Qt's own.
    QVERIFY2(fields.output.contains(QLatin1String("Recommends: qt6-wayland")),
             qPrintable(fields.output));
}

void InstallTest::programFindsItsInstalledTranslations() {
    // The function is called here in the test with the package's bin folder, so the search order
    // is checked without starting the installed program.
    const QStringList folders = translationFolders(m_unpacked + QStringLiteral("/usr/bin"));
    // The installed copy is found before Qt's own, so the package brings what it shows.
    QVERIFY(folders.size() >= 2);
    QCOMPARE(folders.at(1), m_unpacked + QStringLiteral("/usr/share/zavlin/translations"));
    QTranslator translator;
    // The loader tries names from the most specific locale down to the plain language, so it can
    // settle on qtbase_ru.qm.
    QVERIFY(translator.load(QLocale(QLocale::Russian), QStringLiteral("qtbase"),
                            QStringLiteral("_"), folders.at(1)));
    QVERIFY(!translator.isEmpty());
    // Confirms that the loaded file lies in the package's folder and not somewhere else on the
    // system.
    QCOMPARE(QFileInfo(translator.filePath()).absolutePath(), folders.at(1));
}

void InstallTest::starterMakesAndEntersTheRegisterFolder_data() {
    QTest::addColumn<QString>("home");
    QTest::addColumn<QString>("registerDir"); // ZAVLIN_REGISTER_DIR; unset when null
    QTest::addColumn<QString>("expected");    // relative to the scratch folder
    QTest::newRow("home") << "home" << QString() << "home/Zavlin";
    QTest::newRow("home with spaces") << "my home" << QString() << "my home/Zavlin";
    // Names are data, never commands.
    QTest::newRow("home with shell text")
        << "h$(touch injected)`touch injected`;touch injected'\"" << QString()
        << "h$(touch injected)`touch injected`;touch injected'\"/Zavlin";
    // A relative folder is taken from where the starter is run, which the test sets to "start".
    QTest::newRow("register dir given") << "home"
                                        << "shop register"
                                        << "start/shop register";
    QTest::newRow("register dir like an option") << "home"
                                                 << "-P"
                                                 << "start/-P";
    // The literal "" gives an empty but non-null string. The test therefore sets the variable to
    // nothing, whereas QString() in the other rows leaves it unset.
    QTest::newRow("empty register dir is unset") << "home"
                                                 << ""
                                                 << "home/Zavlin";
}

void InstallTest::starterMakesAndEntersTheRegisterFolder() {
    QFETCH(QString, home);
    QFETCH(QString, registerDir);
    QFETCH(QString, expected);
    // Each row gets a fresh folder, so an "injected" file or a log left by one row cannot affect
    // the next.
    QTemporaryDir scratch;
    const QDir root(scratch.path());
    QVERIFY(root.mkpath(QStringLiteral("bin")) && root.mkpath(QStringLiteral("start")) &&
            root.mkpath(home) && root.mkpath(QStringLiteral("elsewhere")));

    // The installed starter beside a stand-in program that says where it runs and with what.
    const QString starter = root.filePath(QStringLiteral("bin/zavlin-start"));
    // The starter is copied out of the installed tree so that a script can stand beside it under
    // the program's name. The copy keeps its execute bits.
    QVERIFY(QFile::copy(m_installed + QStringLiteral("/usr/bin/zavlin-start"), starter));
    writeFile(root.filePath(QStringLiteral("bin/zavlin")),
              "#!/bin/sh\npwd > \"$ZAVLIN_TEST_LOG\"\n"
              "for a in \"$@\"; do printf '[%s]\\n' \"$a\" >> \"$ZAVLIN_TEST_LOG\"; done\n",
              Executable);
    // Started through a link elsewhere, as a menu or PATH may; the program is found beside
    // the starter itself.
    const QString link = root.filePath(QStringLiteral("elsewhere/zavlin-start"));
    QVERIFY(QFile::link(starter, link));

    // A folder of the same name on CDPATH must not be the one entered.
    if (!registerDir.isEmpty())
        QVERIFY(root.mkpath(QStringLiteral("elsewhere/") + registerDir));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), root.filePath(home));
    environment.insert(QStringLiteral("CDPATH"), root.filePath(QStringLiteral("elsewhere")));
    // The variable may be set for whoever runs the tests, so it is removed first and put back just
    // for the rows that give a value.
    environment.remove(QStringLiteral("ZAVLIN_REGISTER_DIR"));
    if (!registerDir.isNull())
        environment.insert(QStringLiteral("ZAVLIN_REGISTER_DIR"), registerDir);
    const QString log = root.filePath(QStringLiteral("log"));
    environment.insert(QStringLiteral("ZAVLIN_TEST_LOG"), log);

    // Three arguments that careless quoting would spoil: one with a blank, one that looks like a
    // command and an empty one. The link is run from "start", away from both the link and the real
    // starter.
    const Run started =
        run(link, {QStringLiteral("two words"), QStringLiteral("$(touch injected)"), QString()},
            environment, root.filePath(QStringLiteral("start")));
    QVERIFY2(started.exitCode == 0, qPrintable(started.output));
    QFile written(log);
    QVERIFY(written.open(QIODevice::ReadOnly));
    // Resolving the path gives an empty string when the folder does not exist, which the next
    // check turns into a clear message.
    const QString expectedFolder = QFileInfo(root.filePath(expected)).canonicalFilePath();
    QVERIFY2(!expectedFolder.isEmpty(), "the register folder was not made");
    // The log holds the working folder and then each argument in brackets on its own line. The
    // final "[]" shows that the empty argument arrived and was not dropped.
    QCOMPARE(QString::fromUtf8(written.readAll()),
             expectedFolder + QStringLiteral("\n[two words]\n[$(touch injected)]\n[]\n"));

    // The whole tree is searched because a command hidden in a name could have run in whichever
    // folder the starter was in at that moment.
    QDirIterator everything(root.path(), QDir::AllEntries | QDir::NoDotAndDotDot,
                            QDirIterator::Subdirectories);
    while (everything.hasNext())
        QVERIFY2(everything.next().section(QLatin1Char('/'), -1) != QLatin1String("injected"),
                 qPrintable(everything.filePath()));
}

void InstallTest::starterRefusesWithoutAFolder_data() {
    QTest::addColumn<bool>("withHome");
    QTest::addColumn<QString>("registerDir"); // ZAVLIN_REGISTER_DIR; unset when null
    QTest::addColumn<QString>("blocked");     // made a file where the folder would be, if set
    QTest::addColumn<QString>("desktop");     // the display variable set, none when empty
    QTest::addColumn<QString>("message");     // the one argument the message program is given
    // These texts are compared letter for letter, so a change to the starter's wording has to be
    // made here too.
    const QString noHome = QStringLiteral(
        "Не задана домашняя папка (HOME), поэтому негде хранить базу. Программа не запущена.");
    const QString noFolder = QStringLiteral("Не удалось создать папку базы «%1» или войти в неё. "
                                            "Программа не запущена.");
    // The scratch folder is not known while rows are made, so its place is kept open. Putting this
    // into noFolder turns "«%1»" into "«%1/home/Zavlin»", and the test later replaces the
    // remaining %1 with the real folder.
    const QString homeFolder = QStringLiteral("%1/home/Zavlin");
    // Names are data, never commands or options.
    const QString shellText = QStringLiteral("-style x $(touch injected) `touch injected`;'\" *");
    // An empty desktop goes with an empty message: without a display the starter is expected to
    // report on the terminal alone.
    QTest::newRow("no home, terminal") << false << QString() << QString() << QString() << QString();
    QTest::newRow("register folder is a file, terminal")
        << true << QString() << "home/Zavlin" << QString() << QString();
    QTest::newRow("no home, X11 desktop") << false << QString() << QString() << "DISPLAY" << noHome;
    QTest::newRow("register folder is a file, Wayland desktop")
        << true << QString() << "home/Zavlin"
        << "WAYLAND_DISPLAY" << noFolder.arg(homeFolder);
    // The given folder is relative and begins with a dash, and the message shows it with "./" in
    // front. The same text names the blocking file, which lies in the folder the starter is run
    // from.
    QTest::newRow("register dir with shell text is a file, X11 desktop")
        << true << shellText << shellText << "DISPLAY"
        << noFolder.arg(QStringLiteral("./") + shellText);
}

void InstallTest::starterRefusesWithoutAFolder() {
    QFETCH(bool, withHome);
    QFETCH(QString, registerDir);
    QFETCH(QString, blocked);
    QFETCH(QString, desktop);
    QFETCH(QString, message);
    QTemporaryDir scratch;
    const QDir root(scratch.path());
    QVERIFY(root.mkpath(QStringLiteral("bin")) && root.mkpath(QStringLiteral("home")) &&
            root.mkpath(QStringLiteral("libexec/zavlin")));
    QVERIFY(QFile::copy(m_installed + QStringLiteral("/usr/bin/zavlin-start"),
                        root.filePath(QStringLiteral("bin/zavlin-start"))));
    // Stand-ins, laid out as installed: the program says that it ran, the message program
    // what it was given to show, one argument a line.
    const QString ran = root.filePath(QStringLiteral("ran"));
    const QString shown = root.filePath(QStringLiteral("shown"));
    writeFile(root.filePath(QStringLiteral("bin/zavlin")),
              "#!/bin/sh\necho started > \"$ZAVLIN_TEST_RAN\"\n", Executable);
    writeFile(root.filePath(QStringLiteral("libexec/zavlin/zavlin-start-message")),
              "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\" >> \"$ZAVLIN_TEST_SHOWN\"; "
              "done\n",
              Executable);
    // A regular file where the folder belongs makes it impossible to create or enter that folder,
    // even for root.
    if (!blocked.isEmpty())
        writeFile(root.filePath(blocked), "base.dat is not here\n");

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Whoever runs the tests is likely to have a home and a display. All four variables are
    // cleared so that each row decides alone what the starter sees.
    for (const char* name : {"HOME", "ZAVLIN_REGISTER_DIR", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(QLatin1String(name));
    if (withHome)
        environment.insert(QStringLiteral("HOME"), root.filePath(QStringLiteral("home")));
    if (!registerDir.isNull())
        environment.insert(QStringLiteral("ZAVLIN_REGISTER_DIR"), registerDir);
    // The column holds the variable's name. No display has to exist under the value, since the
    // script standing in for the message program opens no window.
    if (!desktop.isEmpty())
        environment.insert(desktop, QStringLiteral(":7"));
    environment.insert(QStringLiteral("ZAVLIN_TEST_RAN"), ran);
    environment.insert(QStringLiteral("ZAVLIN_TEST_SHOWN"), shown);

    // Run from the root of the scratch folder, so that a relative register folder meets the file
    // written to block it.
    const Run started =
        run(root.filePath(QStringLiteral("bin/zavlin-start")), {}, environment, root.path());
    QVERIFY(started.exitCode != 0);
    // Asked of every row, with a desktop or without: the reason must also reach the terminal.
    QVERIFY2(started.output.contains(QLatin1String("zavlin-start: ")), qPrintable(started.output));
    QVERIFY2(!QFile::exists(ran), "the program was started in no register folder");
    if (message.isEmpty()) {
        QVERIFY2(!QFile::exists(shown), "a message box was asked for with no desktop");
    } else {
        QFile text(shown);
        QVERIFY2(text.open(QIODevice::ReadOnly), "the message program was not asked to say why");
        // The whole file is compared, so one pair of brackets proves that the text came as a
        // single argument, with its blanks, quotes and star unchanged.
        QCOMPARE(QString::fromUtf8(text.readAll()),
                 QLatin1Char('[') + QString(message).replace(QStringLiteral("%1"), root.path()) +
                     QStringLiteral("]\n"));
    }
    // With no home the starter must not fall back to a folder in its working directory.
    QVERIFY(!QFile::exists(root.filePath(QStringLiteral("Zavlin"))));
    QVERIFY(!QFile::exists(root.filePath(QStringLiteral("injected"))));
}

void InstallTest::installedProgramStartsFromTheEntrysCommand() {
    const auto entry =
        desktopEntry(m_unpacked + QStringLiteral("/usr/share/applications/zavlin.desktop"));
    // The whole Exec value becomes part of a file name, so this works while Exec is a bare
    // command. Arguments added to the entry would have to be split off here.
    const QString command =
        m_unpacked + QStringLiteral("/usr/bin/") + entry.value(QStringLiteral("Exec"));
    // The blank in the name tests the quoting in the installed starter once more, this time with
    // the real program.
    const QString home = m_scratch.filePath(QStringLiteral("a home"));
    QVERIFY(QDir().mkpath(home));

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    environment.remove(QStringLiteral("ZAVLIN_REGISTER_DIR"));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(m_scratch.path());
    // The program's own messages go straight to the test's output, where a missing library or
    // plugin would be reported.
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(command, {});
    QVERIFY(program.waitForStarted());

    // Once the starter has handed over, the unpacked program runs in ~/Zavlin.
    const QString process = QStringLiteral("/proc/%1/").arg(program.processId());
    const QString installedProgram = m_unpacked + QStringLiteral("/usr/bin/zavlin");
    // An early end also stops the wait, so a failed start is reported at once by the state check
    // below instead of after 20 seconds.
    QVERIFY(QTest::qWaitFor(
        [&] {
            return program.state() != QProcess::Running ||
                   QFileInfo(process + QStringLiteral("exe")).canonicalFilePath() ==
                       QFileInfo(installedProgram).canonicalFilePath();
        },
        20000));
    QCOMPARE(program.state(), QProcess::Running);
    QCOMPARE(QFileInfo(process + QStringLiteral("cwd")).canonicalFilePath(),
             QFileInfo(home + QStringLiteral("/Zavlin")).canonicalFilePath());
    // Still up once its windows are made: it found its libraries and its platform plugin.
    QVERIFY(!program.waitForFinished(1500));
    // The program would run on until somebody closed it. It is ended and waited for here, before
    // its files are deleted with the scratch folder.
    program.kill();
    QVERIFY(program.waitForFinished());
}

void InstallTest::installedStarterShowsWhyItDidNotStart() {
#ifdef Q_OS_WIN
    QSKIP("the starter and its message are the Debian package's; Windows has neither");
#else
    const QString home = m_scratch.filePath(QStringLiteral("a blocked home"));
    QVERIFY(QDir().mkpath(home));
    // A file in place of ~/Zavlin is what makes the starter give up, this time with the installed
    // message program in its real place.
    writeFile(home + QStringLiteral("/Zavlin"), "not a folder\n");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    environment.remove(QStringLiteral("ZAVLIN_REGISTER_DIR"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // A desktop for the starter; the message program still draws offscreen, as tests do.
    environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":7"));
    QProcess starter;
    starter.setProcessEnvironment(environment);
    starter.setWorkingDirectory(m_scratch.path());
    starter.setProcessChannelMode(QProcess::ForwardedChannels);
    starter.start(m_unpacked + QStringLiteral("/usr/bin/zavlin-start"), {});
    QVERIFY(starter.waitForStarted());

    const QString messageProgram =
        m_unpacked + QStringLiteral("/usr/libexec/zavlin/zavlin-start-message");
    const QString mainProgram = m_unpacked + QStringLiteral("/usr/bin/zavlin");
    // Zero stands for "not seen yet". Both are declared ahead of the lambda and the guard, which
    // hold references to them and must see the latest values.
    qint64 message = 0;
    qint64 program = 0;
    // The wait ends as soon as either program shows up as the starter's child or the starter is
    // gone. The checks after it then tell which of these happened.
    const bool settled = QTest::qWaitFor(
        [&] {
            message = childRunning(starter.processId(), messageProgram);
            program = childRunning(starter.processId(), mainProgram);
            return message != 0 || program != 0 || starter.state() != QProcess::Running;
        },
        20000);
    // A box left waiting for its OK, or a program started after all, would outlive the test.
    auto endChildren = qScopeGuard([&] {
        // Runs on any early return from a failed check, which is why it is set up before the first
        // of them.
        for (const qint64 child : {message, program})
            if (child != 0)
                ::kill(pid_t(child), SIGTERM);
    });
    // Checked in this order so that the message names the nearest cause: nothing happened, the
    // wrong program ran, or no message program ran.
    QVERIFY2(settled, "the starter neither ended nor ran a program");
    QVERIFY2(program == 0, "the program was started in no register folder");
    QVERIFY2(message != 0, "the starter did not run the message program");
    QCOMPARE(argumentsOf(message),
             QStringList{QStringLiteral("Не удалось создать папку базы «%1/Zavlin» или войти в "
                                        "неё. Программа не запущена.")
                             .arg(home)});
    // It found its libraries and took its one text: the box waits for the master's OK.
    QTest::qWait(1500);
    // The exe link is asked for and not the process folder, because a process that has ended but
    // was not yet waited for keeps its folder in /proc while the link no longer resolves.
    QVERIFY(QFileInfo::exists(QStringLiteral("/proc/%1/exe").arg(message)));
    // From here the test ends the message program itself. Were the guard still active, it would
    // signal the same number again, which might by then belong to another process.
    endChildren.dismiss();
    // A result of 0 means that the signal could be sent, so the process was still there.
    QCOMPARE(::kill(pid_t(message), SIGTERM), 0);
    // The starter stays until the message program ends and must then report failure with 1.
    QVERIFY(starter.waitForFinished(20000));
    QCOMPARE(starter.exitCode(), 1);
    // The file in the way is the user's, so it must still be there and still be a file.
    QVERIFY(QFileInfo(home + QStringLiteral("/Zavlin")).isFile());
#endif
}

void InstallTest::debianToolsAcceptThePackage() {
    // Both tools are looked for before either runs, so the test is skipped as a whole and never
    // half done.
    for (const char* tool : {"lintian", "desktop-file-validate"})
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            QSKIP(qPrintable(QStringLiteral("%1 is not installed").arg(QLatin1String(tool))));
    // A display limit of 0 makes lintian print every tag. By default it cuts long runs of the same
    // tag short.
    const Run lintian =
        run(QStringLiteral("lintian"),
            {QStringLiteral("--fail-on"), QStringLiteral("error,warning"),
             QStringLiteral("--tag-display-limit"), QStringLiteral("0"), m_package});
    QVERIFY2(lintian.exitCode == 0, qPrintable(lintian.output));
    // Lintian ends well on errors it does not fail on only when told to; its tags say it all.
    QVERIFY2(!lintian.output.contains(QRegularExpression(QStringLiteral("^[EW]: "),
                                                         QRegularExpression::MultilineOption)),
             qPrintable(lintian.output));
    const Run entry = run(QStringLiteral("desktop-file-validate"),
                          {m_unpacked + QStringLiteral("/usr/share/applications/zavlin.desktop")});
    // The validator can print warnings and still exit with 0, so its output has to be empty as
    // well.
    QVERIFY2(entry.exitCode == 0 && entry.output.trimmed().isEmpty(), qPrintable(entry.output));
}

void InstallTest::copyrightNamesWhatThePackageShips() {
    QFile copyright(m_unpacked + QStringLiteral("/usr/share/doc/zavlin/copyright"));
    QVERIFY(copyright.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(copyright.readAll());
    QVERIFY(text.startsWith(QLatin1String(
        "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n")));
    // Each stanza: its files, the licence they are under, and that licence's text.
    QMap<QString, QString> licenceOf;
    // Holds the files of the stanza being read until its licence line comes. Taking the value also
    // empties it, so a later stanza with a licence alone adds nothing. "Files: *" followed by
    // "License: GPL-3+" gives the pair "*" and "GPL-3+".
    QString files;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("Files: ")))
            files = line.mid(7);
        else if (line.startsWith(QLatin1String("License: ")) && !files.isEmpty())
            licenceOf.insert(std::exchange(files, QString()), line.mid(9));
    }
    QCOMPARE(licenceOf.value(QStringLiteral("*")), QStringLiteral("GPL-3+"));
    const QString qtTexts = QStringLiteral("usr/share/zavlin/translations/qtbase_ru.qm");
    QVERIFY(QFileInfo::exists(m_unpacked + QLatin1Char('/') + qtTexts));
    QCOMPARE(licenceOf.value(qtTexts), QStringLiteral("GPL-3 with Qt-1.0 exception"));
    // Iterating over the map gives its values, the licence names. Each must occur on a line
    // followed by one that starts with a blank, which is how this format marks the licence's text.
    for (const QString& licence : licenceOf)
        QVERIFY2(text.contains(QStringLiteral("\nLicense: ") + licence + QStringLiteral("\n ")),
                 qPrintable(licence));
    // The licence text beside the sources is the one the file names.
    QFile licence(qEnvironmentVariable("ZAVLIN_SOURCE_DIR") + QStringLiteral("/LICENSE"));
    QVERIFY(licence.open(QIODevice::ReadOnly));
    const QByteArray licenceText = licence.readAll();
    QVERIFY(licenceText.contains("GNU GENERAL PUBLIC LICENSE"));
    QVERIFY(licenceText.contains("Version 3, 29 June 2007"));
}

void InstallTest::setUpScriptInstallsWhatThePackageBuildRuns() {
    // What cpack -G DEB runs (file, dpkg-deb), what the package's manual pages and changelog
    // are made with (gzip) and what this test checks the package with.
    QFile script(qEnvironmentVariable("ZAVLIN_SOURCE_DIR") +
                 QStringLiteral("/scripts/install-deps.sh"));
    QVERIFY(script.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(script.readAll());
    // Takes what stands between "packages=(" and the next closing bracket. A bracket inside the
    // list, even in a comment, would cut it short.
    const QString list =
        text.section(QLatin1String("packages=("), 1).section(QLatin1Char(')'), 0, 0);
    const QStringList listed =
        list.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    QVERIFY(!listed.isEmpty());
    for (const char* tool : {"file", "dpkg-deb", "gzip", "lintian", "desktop-file-validate"}) {
        // The tool has to be present here, because dpkg-query can name the owner of a file only if
        // its package is installed.
        QVERIFY2(!QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty(), tool);
        // Debian 12 has /bin as a link to /usr/bin, and dpkg knows each file under one of both.
        Run owner;
        for (const char* folder : {"/usr/bin/", "/bin/"}) {
            owner = run(QStringLiteral("dpkg-query"),
                        {QStringLiteral("-S"), QLatin1String(folder) + QLatin1String(tool)});
            if (owner.exitCode == 0)
                break;
        }
        // If neither folder gave an answer, owner still holds the second query's failure and its
        // text.
        QVERIFY2(owner.exitCode == 0, qPrintable(owner.output));
        // The answer reads "package: path", or "package:architecture: path" for some packages. The
        // part before the first colon is the bare name in both cases.
        const QString package = owner.output.section(QLatin1Char(':'), 0, 0);
        // The format has no newline at its end, so the output can be compared with "yes" exactly.
        const Run essential =
            run(QStringLiteral("dpkg-query"),
                {QStringLiteral("-W"), QStringLiteral("-f=${Essential}"), package});
        // A minimal Debian 12 has every essential package; the rest the script must install.
        QVERIFY2(essential.output == QLatin1String("yes") || listed.contains(package),
                 qPrintable(QStringLiteral("%1 (from %2)").arg(QLatin1String(tool), package)));
    }
}

QTEST_MAIN(InstallTest)
#include "tst_install.moc"
