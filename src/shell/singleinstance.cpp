#include "singleinstance.h"

#include <QDir>
#include <QHash>
#include <QLockFile>
#include <QStandardPaths>

#include <unistd.h>

namespace SingleInstance {

QString DefaultLockPath()
{
    QString directory = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    // Qt gives no runtime directory when the one it finds belongs to someone else;
    // a per-user name in the temporary directory still keeps users apart.
    if (directory.isEmpty())
        return QDir::tempPath() + QStringLiteral("/quorvane-") + QString::number(::getuid())
               + QStringLiteral(".lock");
    return directory + QStringLiteral("/quorvane.lock");
}

bool AnotherCopyIsRunning(const QString &lockPath)
{
    // Locks this process holds, never released: a lock lives as long as the process,
    // and asking again must not mistake our own lock for another copy's.
    static QHash<QString, QLockFile *> held;
    if (held.contains(lockPath))
        return false;

    auto *lock = new QLockFile(lockPath);
    // Age never makes the lock stale, only a dead owner does: a copy that has run for
    // days still holds it, one that crashed or was killed does not.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        held.insert(lockPath, lock);
        return false;
    }
    const bool heldByOther = lock->error() == QLockFile::LockFailedError;
    delete lock;
    return heldByOther;
}

} // namespace SingleInstance
