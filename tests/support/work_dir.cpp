/*
 * Switches the whole process's current directory for the object's lifetime, so nested instances
 * must end in reverse order.
 */
#include "tests/support/work_dir.h"

#include <QDir>
#include <QFile>

WorkDir::WorkDir() : m_previous(QDir::currentPath()) { QDir::setCurrent(m_dir.path()); }

// Runs before m_dir's own destructor removes the folder; Windows cannot delete a current
// directory.
WorkDir::~WorkDir() { QDir::setCurrent(m_previous); }

// A file that cannot be opened reads as empty; exists() tells the two apart.
QByteArray WorkDir::read(const QString& name) const {
    QFile f(file(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WorkDir::write(const QString& name, const QByteArray& bytes) const {
    QFile f(file(name));
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

bool WorkDir::exists(const QString& name) const { return QFile::exists(file(name)); }

bool WorkDir::holdsExactly(const QString& name) const {
    return QDir(path()).entryList(QDir::Files | QDir::Hidden).contains(name);
}
