#pragma once

#include <QDir>
#include <QString>

#include <cerrno>
#include <cstring>
#ifndef Q_OS_WIN
#include <sys/mount.h>
#endif

// A mounted tmpfs of a few pages, for saves that must meet a really full disk: the kernel then
// cuts the write short itself. Mounting needs root outside a locked-down container, so a test
// skips with `error()` where it is refused. Unmounted when it goes out of scope, also when a
// check fails half way, so the work folder can always be removed.
class SmallTmpfs {
public:
    SmallTmpfs(const QString& where, const char* size) : m_path(where) {
        QDir().mkpath(where);
#ifdef Q_OS_WIN
        Q_UNUSED(size);
        m_error = QStringLiteral("Windows has no tmpfs");
#else
        const QByteArray options = QByteArray("size=") + size;
        if (::mount("tmpfs", where.toLocal8Bit().constData(), "tmpfs", 0, options.constData()) != 0)
            m_error = QString::fromLocal8Bit(std::strerror(errno));
        else
            m_mounted = true;
#endif
    }
    ~SmallTmpfs() {
#ifndef Q_OS_WIN
        if (m_mounted)
            ::umount2(m_path.toLocal8Bit().constData(), MNT_DETACH);
#endif
    }
    SmallTmpfs(const SmallTmpfs&) = delete;
    SmallTmpfs& operator=(const SmallTmpfs&) = delete;

    bool mounted() const { return m_mounted; }
    QString error() const { return m_error; }
    QString path() const { return m_path; }

private:
    QString m_path;
    QString m_error;
    bool m_mounted = false;
};
