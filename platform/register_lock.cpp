/*
 * Keeps the lock file's name and the refusal message together.
 */
#include "platform/register_lock.h"

QString RegisterLock::fileName() {
    return QStringLiteral("base.dat.lock");
}

QString registerLockedMessage() {
    return QStringLiteral("База уже открыта в другом окне программы.");
}
