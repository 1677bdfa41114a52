#pragma once
// "Резервные копии": the copies of the register with their date, number of receipts and
// state, the restore of a chosen one, a copy on demand, and the second place for copies.
#include "backup/copy_folder.h"
#include "ui_backup_window.h"

#include <QDialog>
#include <QThreadPool>
#include <functional>

class BackupKeeper;

class BackupWindow : public QDialog, public Ui::BackupWindow {
    Q_OBJECT
public:
    explicit BackupWindow(BackupKeeper& keeper, QWidget* parent = nullptr);
    // The main window's "Настройки → Резервные копии…".
    void openFromMainWindow();

    // Run once a copy was put in place of the register's files: the program must read the
    // register anew (installed by the main program).
    std::function<void()> onRestored;

    // Lists the copies at once, checked by their sizes, and reads them through on a worker
    // (a large register's copies take seconds): each row's state follows when its check is done.
    void refreshCopies();
    void waitForCheck(); // for tests: the reading through is done and shown
    void restoreSelectedCopy();
    void makeCopy();
    void chooseSecondPlace();
    void clearSecondPlace();

    // How a copy is named in the list and in the questions: "22.12.2026 09:30".
    static QString copyTitle(const backup::CopyInfo& copy);

private:
    const backup::CopyInfo* selectedCopy() const;
    void showSecondPlace();
    void followSelection();
    void showCopies();
    void takeCheckedCopies(int listing, const QList<backup::CopyInfo>& checked);

    BackupKeeper& m_keeper;
    QList<backup::CopyInfo> m_copies; // newest first, as listed
    QThreadPool m_checker;
    int m_listing = 0; // which listing a check belongs to: a later listing outdates it
};
