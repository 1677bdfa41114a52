#pragma once
// CI runs as root, and root may write into a read-only directory. While an Unprivileged
// lives, the process acts as "nobody" (the effective user only, so it can come back).
#include <sys/types.h>
#include <unistd.h>

class Unprivileged {
public:
    Unprivileged() : m_previous(::geteuid()) {
        if (m_previous == 0)
            m_dropped = ::seteuid(65534) == 0;
    }
    ~Unprivileged() {
        if (m_dropped)
            (void)::seteuid(m_previous);
    }
    Unprivileged(const Unprivileged&) = delete;
    Unprivileged& operator=(const Unprivileged&) = delete;
    // True when the process cannot ignore file permissions while this lives.
    bool active() const { return m_previous != 0 || m_dropped; }

private:
    uid_t m_previous;
    bool m_dropped = false;
};
