#pragma once
// A temporary working directory in memory (/dev/shm, where there is one), made the current
// directory while it lives. For the tests that save thousands of times: a process crash
// leaves what reached the page cache, and a fault injected under a save acts the same, so a
// memory file system shows the same outcomes as a disk without the disk's sync time.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

class MemoryWorkDir {
public:
    MemoryWorkDir()
        : m_dir(QDir(QStringLiteral("/dev/shm")).exists()
                    ? QStringLiteral("/dev/shm/zavlin-test-XXXXXX")
                    : QDir::tempPath() + QStringLiteral("/zavlin-test-XXXXXX")),
          m_previous(QDir::currentPath()) {
        QDir::setCurrent(m_dir.path());
    }
    ~MemoryWorkDir() { QDir::setCurrent(m_previous); }
    MemoryWorkDir(const MemoryWorkDir&) = delete;
    MemoryWorkDir& operator=(const MemoryWorkDir&) = delete;

    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }
    QString file(const QString& name) const { return m_dir.filePath(name); }
    QByteArray read(const QString& name) const {
        QFile f(file(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void write(const QString& name, const QByteArray& bytes) const {
        QFile f(file(name));
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
    }

private:
    QTemporaryDir m_dir;
    QString m_previous;
};
