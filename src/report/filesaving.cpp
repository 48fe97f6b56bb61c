#include "filesaving.h"

#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace FileSaving {

namespace {

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Why the entry at path cannot be replaced, or an empty text when it can. QSaveFile
// would otherwise write through any link and rename over pipes and devices.
QString refusalOfExistingEntry(const QByteArray &nativePath)
{
    struct stat entry;
    if (::lstat(nativePath.constData(), &entry) != 0 || S_ISREG(entry.st_mode))
        return {};
    if (S_ISDIR(entry.st_mode))
        return systemReason(EISDIR);
    if (S_ISLNK(entry.st_mode)) {
        struct stat target;
        if (::stat(nativePath.constData(), &target) == 0) {
            if (S_ISREG(target.st_mode))
                return {};
            if (S_ISDIR(target.st_mode))
                return systemReason(EISDIR);
        }
    }
    return NotRegularFileReason();
}

} // namespace

QString NotRegularFileReason()
{
    return QStringLiteral("Not a regular file");
}

Result ReplaceWhole(const QString &path, const QByteArray &bytes)
{
    const QString refusal = refusalOfExistingEntry(QFile::encodeName(path));
    if (!refusal.isEmpty())
        return {false, refusal};

    // Unbuffered: a buffered short write (disk full) would go unnoticed and commit()
    // would put a cut file in place. Writing the rest after a short write gives the reason.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return {false, file.errorString()};
    for (qsizetype done = 0; done < bytes.size();) {
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0) {
            const QString reason = file.errorString();
            file.cancelWriting();
            return {false, reason};
        }
        done += written;
    }
    if (!file.commit())
        return {false, file.errorString()};
    return {true, {}};
}

} // namespace FileSaving
