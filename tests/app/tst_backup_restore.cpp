// A restore through the program's own window: "Настройки → Резервные копии…" lists the
// copies newest first with their receipts and state, refuses a damaged one, restores a
// chosen one after the master's yes (keeping the files as they were as one more copy), and
// the program then starts anew on the restored register.
#include "app/program.h"
#include "backup/backup_keeper.h"
#include "backup/backup_window.h"
#include "register/main_window.h"
#include "tests/backup/register_files.h"
#include "tests/support/fake_clock.h"
#include "tests/support/recording_dialogs.h"
#include "tests/support/work_dir.h"

#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

namespace {
const QDate Yesterday(2026, 12, 21), Today(2026, 12, 22);

QStringList rowTexts(const QTreeWidget& table, int column) {
    QStringList texts;
    for (int row = 0; row < table.topLevelItemCount(); ++row)
        texts << table.topLevelItem(row)->text(column);
    return texts;
}

void selectCopy(QTreeWidget& table, const QString& title) {
    const QList<QTreeWidgetItem*> found = table.findItems(title, Qt::MatchExactly, 0);
    if (!found.isEmpty())
        table.setCurrentItem(found.first());
}

// Yesterday's start copied the register of 5 receipts; today it has 8, and today's start
// copied that too. Two older copies were damaged on the disk: one cut short, one with a
// byte changed.
struct TwoDays {
    WorkDir dir;
    RecordingDialogs dialogs;
    FakeClock clock{QDateTime(Yesterday, QTime(9, 0))};
    QMap<QString, QByteArray> yesterday = fixture::registerFiles(5, 0);
    QMap<QString, QByteArray> today = fixture::registerFiles(8, 1);

    TwoDays() {
        fixture::writeFiles(dir.path(), yesterday);
        {
            Program program;
            program.backupKeeper->waitForCopies();
        }
        const QString damaged = dir.file(QStringLiteral("Резервные копии/2026-12-20 18-00"));
        fixture::writeFiles(damaged, fixture::registerFiles(3));
        QFile(QDir(damaged).filePath(QStringLiteral("base.dat"))).resize(1000);
        // One byte changed: only reading the copy through finds it.
        const QString changed = dir.file(QStringLiteral("Резервные копии/2026-12-19 18-00"));
        QDir().rename(dir.file(QStringLiteral("Резервные копии/2026-12-21 09-00")), changed);
        QDir().mkpath(dir.file(QStringLiteral("Резервные копии/2026-12-21 09-00")));
        for (const QString& name : QDir(changed).entryList(QDir::Files))
            QFile::copy(QDir(changed).filePath(name),
                        dir.file(QStringLiteral("Резервные копии/2026-12-21 09-00/") + name));
        QFile base(QDir(changed).filePath(QStringLiteral("base.dat")));
        if (!base.open(QIODevice::ReadWrite) || !base.seek(100) || base.write("?") != 1)
            qFatal("cannot change the copy");
        fixture::writeFiles(dir.path(), today);
        clock.set(QDateTime(Today, QTime(10, 15)));
    }
};
} // namespace

class BackupRestoreTest : public QObject {
    Q_OBJECT
private slots:
    void restoresAChosenCopyThroughTheWindow();
    void cancelChangesNothing();
    void restoreStartsTheProgramAnew();
    void interruptedRestoreIsFinishedBeforeTheRegisterLoads();
};

void BackupRestoreTest::restoresAChosenCopyThroughTheWindow() {
    TwoDays shop;
    auto program = std::make_unique<Program>();
    program->backupKeeper->waitForCopies();
    bool checked = false;
    shop.dialogs.confirmAnswers << true;
    shop.dialogs.onModal = [&](QDialog& window) {
        auto& backups = static_cast<BackupWindow&>(window);
        QTreeWidget& table = *backups.copiesTable;
        [&] {
            QCOMPARE(rowTexts(table, 0), (QStringList{"22.12.2026 10:15", "21.12.2026 09:00",
                                                      "20.12.2026 18:00", "19.12.2026 18:00"}));
            QVERIFY(table.topLevelItem(2)->text(2).startsWith(QStringLiteral("повреждена: ")));
            backups.waitForCheck();
            QCOMPARE(rowTexts(table, 1), (QStringList{"8", "5", "", ""}));
            QCOMPARE(rowTexts(table, 2),
                     (QStringList{"в порядке", "в порядке", "повреждена: база в копии обрезана",
                                  "повреждена: файл base.dat изменён или повреждён"}));
            table.setCurrentItem(table.topLevelItem(3));
            QVERIFY(!backups.restoreButton->isEnabled());
            table.setCurrentItem(table.topLevelItem(2));
            QVERIFY(!backups.restoreButton->isEnabled());
            table.setCurrentItem(table.topLevelItem(1));
            QVERIFY(backups.restoreButton->isEnabled());
            checked = true;
        }();
        QTest::mouseClick(backups.restoreButton, Qt::LeftButton);
        return window.result();
    };
    program->mainWindow->show();
    program->mainWindow->backupsAction->trigger();
    QVERIFY(checked);
    QCOMPARE(shop.dialogs.calls,
             (QStringList{"modal: BackupWindow",
                          "confirm: Восстановить копию от 21.12.2026 09:00 (квитанций: 5)?\n"
                          "Нынешние файлы базы будут сохранены ещё одной копией, затем "
                          "программа перечитает базу.",
                          "message: Копия от 21.12.2026 09:00 восстановлена."}));
    QCOMPARE(fixture::readFiles(shop.dir.path()), shop.yesterday);
    const QString kept =
        shop.dir.file(QStringLiteral("Резервные копии/2026-12-22 10-15 (2) до восстановления"));
    QCOMPARE(fixture::readFiles(kept), shop.today);
    QVERIFY(program->reopenRequested);
    QTRY_VERIFY(!program->mainWindow->isVisible());

    program.reset();
    Program reopened;
    QCOMPARE(reopened.mainWindow->RecordCount, 5);
    QCOMPARE(reopened.mainWindow->NextReceiptNo, 6);
}

void BackupRestoreTest::cancelChangesNothing() {
    TwoDays shop;
    Program program;
    program.backupKeeper->waitForCopies();
    const QStringList before =
        fixture::folderNames(shop.dir.file(QStringLiteral("Резервные копии")));
    shop.dialogs.confirmAnswers << false;
    shop.dialogs.onModal = [&](QDialog& window) {
        auto& backups = static_cast<BackupWindow&>(window);
        selectCopy(*backups.copiesTable, QStringLiteral("21.12.2026 09:00"));
        QTest::mouseClick(backups.restoreButton, Qt::LeftButton);
        return window.result();
    };
    program.mainWindow->backupsAction->trigger();
    QCOMPARE(shop.dialogs.messages(), QStringList());
    QCOMPARE(fixture::readFiles(shop.dir.path()), shop.today);
    QCOMPARE(fixture::folderNames(shop.dir.file(QStringLiteral("Резервные копии"))), before);
    QVERIFY(!program.reopenRequested);
}

// The program's own run: the restore ends the first start's windows, and the second start
// reads the restored register.
void BackupRestoreTest::restoreStartsTheProgramAnew() {
    TwoDays shop;
    QList<int> receiptsAtStart;
    shop.dialogs.confirmAnswers << true;
    shop.dialogs.onModal = [&](QDialog& window) {
        auto& backups = static_cast<BackupWindow&>(window);
        selectCopy(*backups.copiesTable, QStringLiteral("21.12.2026 09:00"));
        QTest::mouseClick(backups.restoreButton, Qt::LeftButton);
        return window.result();
    };
    const int result = runProgram([&](Program& program) {
        // The start-up copy may still be under way when the window lists the copies.
        receiptsAtStart << program.mainWindow->RecordCount;
        MainWindow* main = program.mainWindow.get();
        if (receiptsAtStart.size() == 1) {
            QTimer::singleShot(0, main, [main] { main->backupsAction->trigger(); });
            // Should the restore not end these windows, the run still ends, and fails below.
            QTimer::singleShot(10000, main, [main] { main->close(); });
        } else
            QTimer::singleShot(0, main, [main] { main->close(); });
    });
    QCOMPARE(result, 0);
    QCOMPARE(receiptsAtStart, (QList<int>{8, 5}));
    QCOMPARE(fixture::readFiles(shop.dir.path()), shop.yesterday);
}

// What a kill half way through a restore leaves: the copy named as being put in place, and
// the register's files partly replaced.
void BackupRestoreTest::interruptedRestoreIsFinishedBeforeTheRegisterLoads() {
    TwoDays shop;
    const QString copy = shop.dir.file(QStringLiteral("Резервные копии/2026-12-21 09-00"));
    shop.dir.write(QStringLiteral("Резервные копии/.восстанавливается"), copy.toUtf8());
    shop.dir.write(QStringLiteral("base.dat"), shop.yesterday.value(QStringLiteral("base.dat")));
    Program program;
    QCOMPARE(program.mainWindow->RecordCount, 5);
    QCOMPARE(fixture::readFiles(shop.dir.path()), shop.yesterday);
    QCOMPARE(shop.dialogs.messages(),
             QStringList{"Восстановление копии от 21.12.2026 09:00 было прервано; оно завершено "
                         "при этом запуске."});
    QVERIFY(!shop.dir.exists(QStringLiteral("Резервные копии/.восстанавливается")));
}

QTEST_MAIN(BackupRestoreTest)
#include "tst_backup_restore.moc"
