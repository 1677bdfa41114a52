#pragma once
// Makes the automatic backup copies: one at start-up and then one a day while the program
// runs, each only when a file changed since the newest copy, in the register folder's
// "Резервные копии" and in the second place when one is set. The copy is written on a worker
// thread from a snapshot of the files' bytes taken there (no save replaces a file while the
// snapshot is read), so the window never waits for the disk. A register that was not read
// whole at start-up is never copied in that run: its copies would push good ones out.
#include "backup/second_place.h"

#include <QDate>
#include <QObject>
#include <QStringList>
#include <QThreadPool>

class QTimer;

class BackupKeeper : public QObject {
    Q_OBJECT
public:
    explicit BackupKeeper(QObject* parent = nullptr);
    ~BackupKeeper() override; // waits for a copy under way

    // The start-up copy, and the daily check from then on; nothing when !registerReadWhole.
    void start(bool registerReadWhole);
    // A copy when none was made yet today (by the program clock); run every minute.
    void checkDay();
    // A copy now (at most one is under way at a time; a request meanwhile is dropped). Asked
    // for by the master, its outcome is told whatever it is, also that nothing had changed.
    void copyNow(bool askedByMaster = false);
    void waitForCopies();

    bool enabled() const { return m_enabled; }
    QString copiesFolder() const { return m_copiesFolder; }
    SecondPlace secondPlace() const { return m_place; }
    WriteResult setSecondPlaceFolder(const QString& folder);

    // What one copy came to, on the worker thread.
    struct Outcome {
        bool made = false;         // a new copy is in the register folder
        QStringList problems;      // what to tell the master
        bool placeMissing = false; // the second place could not be reached
    };

signals:
    void copyFinished();

private:
    Outcome copyOnWorker(const QDateTime& now, const QString& place) const;
    void finish(const Outcome& outcome);

    QThreadPool m_worker;
    QTimer* m_dayTimer = nullptr;
    QString m_copiesFolder;
    SecondPlace m_place;
    QDate m_lastCopyDay;
    bool m_enabled = false;
    bool m_running = false;
    bool m_askedByMaster = false;
};
