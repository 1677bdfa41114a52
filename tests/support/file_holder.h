#pragma once
// Starts zavlin_file_holder (file_holder.cpp) as another process and waits until it has done
// what it was asked: the lock taken, the file open.
#include <QProcess>
#include <QStringList>

class FileHolder {
public:
    // "lock DIR" or "open FILE MS"; `ready` is the line it prints once it holds.
    FileHolder(const QStringList& arguments, const QByteArray& ready) {
        m_process.start(QStringLiteral(ZAVLIN_FILE_HOLDER), arguments);
        while (m_process.waitForReadyRead(30000) || m_process.canReadLine()) {
            const QByteArray line = m_process.readLine().trimmed();
            m_said = line;
            if (!line.isEmpty())
                break;
        }
        m_holds = m_said == ready;
    }
    ~FileHolder() { end(); }
    FileHolder(const FileHolder&) = delete;
    FileHolder& operator=(const FileHolder&) = delete;

    bool holds() const { return m_holds; }
    QByteArray said() const { return m_said; }
    // Ends the process at once, as a crash or the task manager would.
    void end() {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(30000);
        }
    }
    // Waits for a holder that ends by itself.
    bool waitForEnd(int ms) { return m_process.waitForFinished(ms); }

private:
    QProcess m_process;
    QByteArray m_said;
    bool m_holds = false;
};
