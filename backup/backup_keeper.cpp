/*
 * Makes each copy in one round trip: copyNow fixes the time and the second place on the window's
 * thread, copyOnWorker does the disk work on the pool's thread, and finish, queued back, reports
 * the outcome and emits copyFinished. m_running holds from copyNow until finish, so a second copy
 * cannot begin in between. The worker takes its values by capture and reads no member but
 * m_copiesFolder, which is set once in the constructor. Until start has set m_enabled, copyNow
 * does nothing.
 */
#include "backup/backup_keeper.h"

#include "backup/copy_folder.h"
#include "platform/clock.h"
#include "platform/dialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMetaObject>
#include <QTimer>
#include <utility>

using namespace backup;

namespace {
// Copies into the folder when something changed, and keeps the folder to the retention rule
// either way (which also clears what a copy killed half way left); a problem, or empty.
QString copyInto(const QString& folder, const Snapshot& snapshot, const QDateTime& now,
                 bool* made) {
    // A failed write returns before the pruning, so old copies are thinned only once the newest
    // one holds the present files.
    if (!sameAsNewestCopy(folder, snapshot)) {
        const CopyResult result = writeCopy(folder, snapshot, now);
        if (!result.ok)
            return result.error;
        *made = true;
    }
    pruneCopies(folder, now.date());
    return {};
}
} // namespace

BackupKeeper::BackupKeeper(QObject* parent)
    : QObject(parent), m_copiesFolder(copiesFolderPath()), m_place(readSecondPlace()) {
    // One thread, because writeCopy clears unfinished folders and would remove one that a parallel
    // copy was still filling.
    m_worker.setMaxThreadCount(1);
    m_dayTimer = new QTimer(this);
    m_dayTimer->setObjectName(QStringLiteral("backupDayTimer"));
    m_dayTimer->setInterval(60 * 1000);
    connect(m_dayTimer, &QTimer::timeout, this, [this] { checkDay(); });
}

BackupKeeper::~BackupKeeper() {
    // The running task uses this object's members, so they must outlive it.
    m_worker.waitForDone();
}

void BackupKeeper::start(bool registerReadWhole) {
    m_enabled = registerReadWhole;
    if (!m_enabled)
        return;
    checkDay();
    m_dayTimer->start();
}

void BackupKeeper::checkDay() {
    if (m_enabled && m_lastCopyDay != programClock().now().date())
        copyNow();
}

void BackupKeeper::copyNow(bool askedByMaster) {
    if (!m_enabled || m_running)
        return;
    m_running = true;
    m_askedByMaster = askedByMaster;
    const QDateTime now = programClock().now();
    // Marked before the outcome is known: a copy that fails is not tried again every minute, only
    // on the next day or on request.
    m_lastCopyDay = now.date();
    const QString place = m_place.folder;
    m_worker.start([this, now, place] {
        const Outcome outcome = copyOnWorker(now, place);
        // Queued to this object's own thread, where m_place, m_running and the dialogs are used.
        QMetaObject::invokeMethod(
            this, [this, outcome] { finish(outcome); }, Qt::QueuedConnection);
    });
}

BackupKeeper::Outcome BackupKeeper::copyOnWorker(const QDateTime& now, const QString& place) const {
    Outcome outcome;
    const Snapshot snapshot = takeSnapshot();
    if (!snapshot.complete) {
        outcome.problems << QStringLiteral("Файлы базы не читаются: %1").arg(snapshot.error);
        return outcome;
    }
    // A failure here does not end the copy: the second place is still tried and may add its own
    // problem.
    if (const QString problem = copyInto(m_copiesFolder, snapshot, now, &outcome.made);
        !problem.isEmpty())
        outcome.problems << QStringLiteral("Не удалось сделать резервную копию: %1").arg(problem);
    if (place.isEmpty())
        return outcome;
    if (!QFileInfo(place).isDir()) {
        outcome.placeMissing = true;
        outcome.problems << QStringLiteral("Второе место для резервных копий недоступно: %1. "
                                           "Копии делаются только в папке базы.")
                                .arg(QDir::toNativeSeparators(place));
        return outcome;
    }
    // Kept apart from outcome.made, which speaks of the register folder only.
    bool madeThere = false;
    if (const QString problem = copyInto(place, snapshot, now, &madeThere); !problem.isEmpty())
        outcome.problems << QStringLiteral("Не удалось записать резервную копию в %1: %2")
                                .arg(QDir::toNativeSeparators(place), problem);
    return outcome;
}

void BackupKeeper::finish(const Outcome& outcome) {
    m_running = false;
    const bool askedByMaster = std::exchange(m_askedByMaster, false);
    const QDate today = programClock().now().date();
    if (askedByMaster && outcome.problems.isEmpty()) {
        dialogs().message(outcome.made
                              ? QStringLiteral("Копия сделана.")
                              : QStringLiteral("Файлы базы не менялись после последней копии."));
    } else if (!outcome.problems.isEmpty() && (askedByMaster || m_place.lastReported != today)) {
        // Told once a day unasked: a stick left at home must not stop the master's work at
        // every start.
        m_place.lastReported = today;
        writeSecondPlace(m_place);
        dialogs().message(outcome.problems.join(QLatin1Char('\n')));
    }
    emit copyFinished();
}

void BackupKeeper::waitForCopies() {
    m_worker.waitForDone();
    // The worker's end only posts finish; delivering it here means that m_running is cleared and
    // the outcome told before this returns.
    QCoreApplication::sendPostedEvents(this);
}

WriteResult BackupKeeper::setSecondPlaceFolder(const QString& folder) {
    SecondPlace changed = m_place;
    changed.folder = folder;
    // The empty date lets a problem with the new place be told even if one was already told today.
    // m_place changes only after the setting was written.
    changed.lastReported = QDate();
    const WriteResult written = writeSecondPlace(changed);
    if (written)
        m_place = changed;
    return written;
}
