/*
 * Lists the copies in two passes and drives the restore of one. refreshCopies shows them by their
 * sizes and starts the full reading on the checker's thread; its result is queued to
 * takeCheckedCopies, which merges it into the rows shown. The table's rows and m_copies keep the
 * same order, so the selected copy is found by its row number. A restore first waits for the
 * keeper's copy, then calls restoreCopy and, on success, closes the dialog and runs onRestored.
 */
#include "backup/backup_window.h"

#include "backup/backup_keeper.h"
#include "backup/restore.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/form_design.h"

#include <QCoreApplication>
#include <QDir>
#include <QHeaderView>
#include <QPushButton>
#include <algorithm>

using namespace backup;

BackupWindow::BackupWindow(BackupKeeper& keeper, QWidget* parent)
    : QDialog(parent), m_keeper(keeper) {
    // Checks run one after another. The pool's destructor waits for a running one and comes before
    // that of the QDialog base, so the check still has an object to post its result to.
    m_checker.setMaxThreadCount(1);
    setupUi(this);
    applyFormDesign(*this);
    copiesTable->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    copiesTable->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    connect(copiesTable, &QTreeWidget::currentItemChanged, this, [this] { followSelection(); });
    connect(restoreButton, &QPushButton::clicked, this, [this] { restoreSelectedCopy(); });
    connect(makeCopyButton, &QPushButton::clicked, this, [this] { makeCopy(); });
    connect(chooseSecondPlaceButton, &QPushButton::clicked, this, [this] { chooseSecondPlace(); });
    connect(clearSecondPlaceButton, &QPushButton::clicked, this, [this] { clearSecondPlace(); });
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(&m_keeper, &BackupKeeper::copyFinished, this, [this] {
        // A hidden window needs no reading of the copies: openFromMainWindow lists them anew.
        if (isVisible())
            refreshCopies();
    });
}

void BackupWindow::openFromMainWindow() {
    refreshCopies();
    showSecondPlace();
    copiesTable->setFocus();
    dialogs().showModal(*this);
}

// The serial number appears from 2 on, as in the folder names: the second copy of a minute, made
// before a restore, reads "22.12.2026 09:30 (2), до восстановления".
QString BackupWindow::copyTitle(const CopyInfo& copy) {
    QString title = copy.name.made.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    if (copy.name.serial > 1)
        title += QStringLiteral(" (%1)").arg(copy.name.serial);
    if (copy.name.beforeRestore)
        title += QStringLiteral(", до восстановления");
    return title;
}

void BackupWindow::refreshCopies() {
    copiesFolderLabel->setText(QStringLiteral("Копии базы в папке %1:")
                                   .arg(QDir::toNativeSeparators(m_keeper.copiesFolder())));
    m_copies = listCopies(m_keeper.copiesFolder(), Check::Sizes);
    // listCopies gives the oldest first.
    std::reverse(m_copies.begin(), m_copies.end());
    showCopies();
    if (copiesTable->topLevelItemCount() > 0)
        copiesTable->setCurrentItem(copiesTable->topLevelItem(0));
    makeCopyButton->setEnabled(m_keeper.enabled());
    // Called directly as well, because with an empty list no row becomes current and the restore
    // button must still be switched off.
    followSelection();
    // The number travels with the check: if a second refresh raises m_listing to 2, the result of
    // listing 1 no longer matches and is dropped.
    const int listing = ++m_listing;
    const QString folder = m_keeper.copiesFolder();
    m_checker.start([this, listing, folder] {
        const QList<CopyInfo> checked = listCopies(folder, Check::Contents);
        QMetaObject::invokeMethod(
            this, [this, listing, checked] { takeCheckedCopies(listing, checked); },
            Qt::QueuedConnection);
    });
}

void BackupWindow::showCopies() {
    // The row is kept by its number, as clear() deletes the items. With no current item the index
    // is -1, which becomes the first row.
    const int current = std::max(0, copiesTable->indexOfTopLevelItem(copiesTable->currentItem()));
    copiesTable->clear();
    for (const CopyInfo& copy : m_copies) {
        auto* item = new QTreeWidgetItem(copiesTable);
        item->setText(0, copyTitle(copy));
        item->setText(1, copy.damaged ? QString() : QString::number(copy.receipts));
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        // Damage comes first, because the sizes alone can show it before the contents were read.
        item->setText(2, copy.damaged ? QStringLiteral("повреждена: ") + copy.problem
                         : copy.contentsChecked ? QStringLiteral("в порядке")
                                                : QStringLiteral("проверяется…"));
    }
    if (current < copiesTable->topLevelItemCount())
        copiesTable->setCurrentItem(copiesTable->topLevelItem(current));
}

void BackupWindow::takeCheckedCopies(int listing, const QList<CopyInfo>& checked) {
    if (listing != m_listing)
        return;
    // Matched by path, since the worker lists the folder again and copies may have come or gone
    // meanwhile. The rows keep their order, so the selection stays on the same copy.
    for (CopyInfo& shown : m_copies)
        for (const CopyInfo& copy : checked)
            if (copy.path == shown.path)
                shown = copy;
    showCopies();
    followSelection();
}

void BackupWindow::waitForCheck() {
    m_checker.waitForDone();
    QCoreApplication::sendPostedEvents(this);
}

const CopyInfo* BackupWindow::selectedCopy() const {
    const int row = copiesTable->indexOfTopLevelItem(copiesTable->currentItem());
    // The pointer leads into m_copies and holds only until the list is next replaced.
    return row >= 0 && row < m_copies.size() ? &m_copies[row] : nullptr;
}

void BackupWindow::followSelection() {
    const CopyInfo* copy = selectedCopy();
    // A copy whose contents are still being read can already be chosen if its sizes are in order.
    restoreButton->setEnabled(copy && !copy->damaged);
}

void BackupWindow::restoreSelectedCopy() {
    const CopyInfo* chosen = selectedCopy();
    if (!chosen)
        return;
    // A value rather than the pointer: waitForCopies below may deliver copyFinished, which makes a
    // visible window replace m_copies.
    const CopyInfo copy = *chosen;
    if (copy.damaged) {
        dialogs().message(QStringLiteral("Копия от %1 повреждена (%2), её нельзя восстановить.")
                              .arg(copyTitle(copy), copy.problem));
        return;
    }
    if (!dialogs().confirm(QStringLiteral("Восстановить копию от %1 (квитанций: %2)?\n"
                                          "Нынешние файлы базы будут сохранены ещё одной копией, "
                                          "затем программа перечитает базу.")
                               .arg(copyTitle(copy))
                               .arg(copy.receipts)))
        return;
    // The restore gets the same copies folder, in which writeCopy expects no other copy to be
    // under way.
    m_keeper.waitForCopies();
    const RestoreResult result = restoreCopy(copy, m_keeper.copiesFolder(), programClock().now());
    if (!result.ok) {
        dialogs().message(QStringLiteral("Не удалось восстановить копию: %1. Файлы базы остались "
                                         "прежними.")
                              .arg(result.error));
        refreshCopies();
        return;
    }
    dialogs().message(QStringLiteral("Копия от %1 восстановлена.").arg(copyTitle(copy)));
    accept();
    if (onRestored)
        onRestored();
}

void BackupWindow::makeCopy() {
    // The list follows through copyFinished. If a copy is already under way the request is
    // dropped.
    m_keeper.copyNow(true);
}

void BackupWindow::showSecondPlace() {
    secondPlaceEdit->setText(QDir::toNativeSeparators(m_keeper.secondPlace().folder));
    clearSecondPlaceButton->setEnabled(!m_keeper.secondPlace().folder.isEmpty());
}

void BackupWindow::chooseSecondPlace() {
    const QString folder = dialogs().chooseFolder(m_keeper.secondPlace().folder, this);
    if (folder.isEmpty())
        return;
    // Made absolute, so that two spellings such as a relative and a full path compare equal. With
    // the same folder as both places, the second would add no copy of its own.
    if (QDir(folder).absolutePath() == QDir(m_keeper.copiesFolder()).absolutePath()) {
        dialogs().message(QStringLiteral("Это и есть папка копий базы: выберите другое место."));
        return;
    }
    if (const WriteResult written = m_keeper.setSecondPlaceFolder(QDir(folder).absolutePath());
        !written)
        dialogs().message(QStringLiteral("Не удалось сохранить настройку: %1").arg(written.error));
    // Shows what the keeper holds, which after a failed write is still the former place.
    showSecondPlace();
}

void BackupWindow::clearSecondPlace() {
    // An empty folder stands for no second place; copyOnWorker then stops after the register
    // folder.
    if (const WriteResult written = m_keeper.setSecondPlaceFolder(QString()); !written)
        dialogs().message(QStringLiteral("Не удалось сохранить настройку: %1").arg(written.error));
    showSecondPlace();
}
