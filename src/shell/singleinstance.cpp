#include "singleinstance.h"

#include <QDir>
#include <QFile>

#include <map>

#include <cerrno>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace SingleInstance {

namespace {

const QString LockName = QStringLiteral("quorvane.lock");

// A folder nobody else can add entries to: ours, a real directory, mode 700.
bool isPrivateFolder(const QString &path)
{
    if (path.isEmpty() || !QDir::isAbsolutePath(path))
        return false;
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISDIR(info.st_mode)
           && info.st_uid == ::getuid() && (info.st_mode & 0777) == 0700;
}

// The cache home's folder of ours, created private. One we own with a looser mode is
// tightened; anything else there is not used.
QString privateCacheFolder(const QString &cacheHome)
{
    if (cacheHome.isEmpty() || !QDir::isAbsolutePath(cacheHome))
        return {};
    if (!QDir().mkpath(cacheHome))
        return {};
    const QString folder = cacheHome + QStringLiteral("/quorvane");
    const QByteArray encoded = QFile::encodeName(folder);
    ::mkdir(encoded.constData(), 0700);
    struct stat info {};
    if (::lstat(encoded.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid())
        return {};
    if ((info.st_mode & 0777) != 0700 && ::chmod(encoded.constData(), 0700) != 0)
        return {};
    return folder;
}

QString homeFolder()
{
    const QString home = qEnvironmentVariable("HOME");
    if (QDir::isAbsolutePath(home))
        return home;
    struct passwd entry {};
    struct passwd *found = nullptr;
    char buffer[4096];
    if (::getpwuid_r(::getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found && found->pw_dir)
        return QFile::decodeName(found->pw_dir);
    return {};
}

bool isOwnRegularFile(const struct stat &info)
{
    return S_ISREG(info.st_mode) && info.st_uid == ::getuid();
}

// Clears the way for a fresh lock file: removes whatever is at the path, an empty
// folder included. Only called for entries that cannot be a live copy's lock.
void removeEntry(const QByteArray &path)
{
    if (::unlink(path.constData()) != 0 && errno == EISDIR)
        ::rmdir(path.constData());
}

std::function<void()> &betweenOpenAndLock()
{
    static std::function<void()> hook;
    return hook;
}

enum class Attempt { Held, HeldByAnother, TryAgain, GiveUp };

// Opens the lock file without following a link or waiting on a FIFO or device. A
// file of ours left read-only (a copy started under a strict umask) is opened for
// reading instead: the kernel's lock does not care, and its mode is mended once held.
int openLockFile(const QByteArray &path)
{
    constexpr int flags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | flags, 0600);
    if (fd >= 0 || errno != EACCES)
        return fd;
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0 || !isOwnRegularFile(info)) {
        errno = EACCES;
        return -1;
    }
    return ::open(path.constData(), O_RDONLY | flags);
}

Attempt tryToLock(const QByteArray &path, int &heldFd)
{
    struct stat before {};
    if (::lstat(path.constData(), &before) == 0 && !isOwnRegularFile(before)) {
        removeEntry(path);
        return Attempt::TryAgain;
    }

    const int fd = openLockFile(path);
    if (fd < 0) {
        // Something not a file of ours appeared between the look and the open, or a
        // file of ours that cannot even be read: clear it and look again. A missing or
        // read-only folder, or a lack of descriptors, cannot be mended here.
        switch (errno) {
        case ELOOP:
        case EISDIR:
        case ENXIO:
        case ENODEV:
        case EOPNOTSUPP:
        case ETXTBSY:
        case EACCES:
        case EPERM:
            if (::lstat(path.constData(), &before) == 0) {
                removeEntry(path);
                return Attempt::TryAgain;
            }
            break;
        default:
            break;
        }
        return Attempt::GiveUp;
    }

    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !isOwnRegularFile(opened)) {
        ::close(fd);
        removeEntry(path);
        return Attempt::TryAgain;
    }

    if (betweenOpenAndLock())
        betweenOpenAndLock()();
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        return error == EWOULDBLOCK ? Attempt::HeldByAnother : Attempt::GiveUp;
    }

    // Another copy may have replaced the file between our open and our lock; a lock
    // on a file that no longer has this name keeps nobody out.
    struct stat named {};
    if (::lstat(path.constData(), &named) != 0 || named.st_dev != opened.st_dev
        || named.st_ino != opened.st_ino) {
        ::close(fd);
        return Attempt::TryAgain;
    }
    if ((opened.st_mode & 0777) != 0600)
        ::fchmod(fd, 0600);
    heldFd = fd;
    return Attempt::Held;
}

} // namespace

Places CurrentPlaces()
{
    Places places;
    places.runtimeDir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    places.perUserRuntimeDir = QStringLiteral("/run/user/") + QString::number(::getuid());
    places.cacheHome = qEnvironmentVariable("XDG_CACHE_HOME");
    if (!QDir::isAbsolutePath(places.cacheHome)) {
        const QString home = homeFolder();
        places.cacheHome = home.isEmpty() ? QString() : home + QStringLiteral("/.cache");
    }
    return places;
}

QString LockPathIn(const Places &places)
{
    // Never a shared folder such as /tmp: another user could put a FIFO or a lock of
    // their own at the name first.
    for (const QString &candidate : {places.runtimeDir, places.perUserRuntimeDir}) {
        if (isPrivateFolder(candidate))
            return QDir::cleanPath(candidate) + u'/' + LockName;
    }
    const QString folder = privateCacheFolder(places.cacheHome);
    return folder.isEmpty() ? QString() : QDir::cleanPath(folder) + u'/' + LockName;
}

QString DefaultLockPath()
{
    return LockPathIn(CurrentPlaces());
}

bool AnotherCopyIsRunning(const QString &lockPath)
{
    // Descriptors this process holds locked until it ends; the kernel drops the lock
    // however the process ends, and close-on-exec keeps a browser we start from
    // inheriting it. Asking again must not mistake our own lock for another copy's.
    static std::map<QString, int> held;
    if (lockPath.isEmpty() || held.count(lockPath))
        return false;

    const QByteArray path = QFile::encodeName(lockPath);
    // A few tries see past entries we remove and files another copy replaces; after
    // that the program starts unguarded rather than not at all.
    for (int attempt = 0; attempt < 3; ++attempt) {
        int fd = -1;
        switch (tryToLock(path, fd)) {
        case Attempt::Held:
            held.emplace(lockPath, fd);
            return false;
        case Attempt::HeldByAnother:
            return true;
        case Attempt::GiveUp:
            return false;
        case Attempt::TryAgain:
            break;
        }
    }
    return false;
}

void SetBetweenOpenAndLockForTesting(std::function<void()> hook)
{
    betweenOpenAndLock() = std::move(hook);
}

} // namespace SingleInstance
