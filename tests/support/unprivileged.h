#pragma once
#include <QtGlobal>
// CI runs as root, and root may write into a read-only directory. While an Unprivileged
// lives, the process acts as "nobody" with the group "nogroup" (effective ids and supplementary
// groups only, so it can come back). The groups matter too: a root-owned directory's group
// bits would otherwise still apply through group 0.
#ifdef Q_OS_WIN
// Windows gives a program no way to take a lesser user's rights for a while and back.
class Unprivileged {
public:
    bool active() const { return false; }
    static const char* whyNot() {
        return "Windows has no effective user to change; the test of the user's rights is Linux's";
    }
};
#else
#include <grp.h>
#include <sys/types.h>
#include <unistd.h>
#include <vector>

class Unprivileged {
public:
    static const char* whyNot() { return "running as root and the effective user cannot be changed"; }
    Unprivileged() : m_uid(::geteuid()), m_gid(::getegid()) {
        if (m_uid != 0)
            return;
        const int count = ::getgroups(0, nullptr);
        m_groups.resize(static_cast<size_t>(count > 0 ? count : 0));
        if (count > 0 && ::getgroups(count, m_groups.data()) != count)
            return;
        const gid_t nogroup = 65534;
        m_dropped =
            ::setgroups(1, &nogroup) == 0 && ::setegid(nogroup) == 0 && ::seteuid(65534) == 0;
        if (!m_dropped)
            restore();
    }
    ~Unprivileged() {
        if (m_dropped)
            restore();
    }
    Unprivileged(const Unprivileged&) = delete;
    Unprivileged& operator=(const Unprivileged&) = delete;
    // True when the process cannot ignore file permissions while this lives.
    bool active() const { return m_uid != 0 || m_dropped; }

private:
    void restore() {
        (void)::seteuid(m_uid);
        (void)::setegid(m_gid);
        (void)::setgroups(m_groups.size(), m_groups.data());
    }
    uid_t m_uid;
    gid_t m_gid;
    std::vector<gid_t> m_groups;
    bool m_dropped = false;
};
#endif
