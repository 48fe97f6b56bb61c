#pragma once

#include <QString>

#include <functional>

// Answers whether another copy of the program is already running for this user. The
// first copy takes the kernel's lock on a per-user file and keeps it until the process
// ends, however it ends; nothing at the lock path can hang start-up or lock the user out.
namespace SingleInstance {

// The folders the lock may live in, in order of preference.
struct Places
{
    QString runtimeDir;        // XDG_RUNTIME_DIR
    QString perUserRuntimeDir; // /run/user/<uid>
    QString cacheHome;         // XDG_CACHE_HOME or ~/.cache
};

// The places as this process's environment gives them.
Places CurrentPlaces();

// The lock file in the first runtime folder that only this user can reach (owned by
// the user, mode 700); else in a folder of the cache home, made private if needed.
// Empty when none of them is usable.
QString LockPathIn(const Places &places);

QString DefaultLockPath();

// True exactly while a live process holds the lock. Otherwise this process takes the
// lock and holds it for the rest of its life, and later calls answer false. A lock that
// cannot be taken answers false: a broken folder must not keep the program from starting.
bool AnotherCopyIsRunning(const QString &lockPath = DefaultLockPath());

// Test seam: runs after the lock file is opened and before it is locked, where another
// copy may replace the file.
void SetBetweenOpenAndLockForTesting(std::function<void()> hook);

} // namespace SingleInstance
