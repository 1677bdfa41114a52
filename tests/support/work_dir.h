#pragma once
// A fresh, empty working directory for one test: the program's files live in the working
// directory, so each test stands in its own and goes back when done.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

class WorkDir {
public:
    WorkDir();
    ~WorkDir();
    QString path() const { return m_dir.path(); }
    QString file(const QString& name) const { return m_dir.filePath(name); }
    QByteArray read(const QString& name) const;
    void write(const QString& name, const QByteArray& bytes) const;
    bool exists(const QString& name) const;
    // Whether a file of exactly this name, letter case and all, is in the folder (on Windows
    // exists() finds "Base.dat" under "base.dat" too).
    bool holdsExactly(const QString& name) const;

private:
    QTemporaryDir m_dir;
    QString m_previous;
};
