#include "singleinstance.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

#include <map>
#include <memory>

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
    // Locks this process holds until it ends (a normal end removes the file, a crash
    // leaves a stale one that the next copy takes over); asking again must not mistake
    // our own lock for another copy's.
    static std::map<QString, std::unique_ptr<QLockFile>> held;
    if (held.count(lockPath))
        return false;

    auto lock = std::make_unique<QLockFile>(lockPath);
    // Age never makes the lock stale, only a dead owner does: a copy that has run for
    // days still holds it, one that crashed or was killed does not.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        held.emplace(lockPath, std::move(lock));
        return false;
    }
    return lock->error() == QLockFile::LockFailedError;
}

} // namespace SingleInstance
