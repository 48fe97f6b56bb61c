#pragma once

#include <QString>

// Answers whether another copy of the program is already running for this user. The
// first copy takes a lock file and keeps it until the process ends, however it ends.
namespace SingleInstance {

// The per-user lock file, in the user's runtime directory.
QString DefaultLockPath();

// True exactly while a live process holds the lock. Otherwise this process takes the
// lock and holds it for the rest of its life, and later calls answer false. A lock file
// that cannot be created at all answers false: a broken runtime directory must not keep
// the program from starting.
bool AnotherCopyIsRunning(const QString &lockPath = DefaultLockPath());

} // namespace SingleInstance
