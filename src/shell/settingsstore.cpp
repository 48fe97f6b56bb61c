// The settings file on disk: what is at its path is read without ever waiting on it, the
// INI form is left to QSettings on a private copy, and the result is written back in one
// piece. QSettings never sees the real path: there it would read a file of any size,
// block on a FIFO and wait out a stale lock file beside it, and it cannot be told not to.
#include "settingsstore.h"

#include "report/scrambler.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cerrno>
#include <optional>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace SettingsStore {

namespace {

const QString Section = QStringLiteral("Settings");

// ---- what is at the path -------------------------------------------------------------

enum class Kind { Missing, Folder, Unusable, Usable };

struct Stored
{
    Kind kind = Kind::Missing;
    QByteArray data;
};

// Never waits on a FIFO or device, never follows a link, never reads more than the limit.
Stored readStore(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return {errno == ENOENT || errno == ENOTDIR ? Kind::Missing : Kind::Unusable, {}};

    Stored stored;
    struct stat info {};
    const bool known = ::fstat(fd, &info) == 0;
    if (!known || !S_ISREG(info.st_mode) || info.st_size > MaxFileSize) {
        stored.kind = known && S_ISDIR(info.st_mode) ? Kind::Folder : Kind::Unusable;
        ::close(fd);
        return stored;
    }
    // One byte more than allowed tells a file that grew since the look.
    stored.data.resize(MaxFileSize + 1);
    qint64 total = 0;
    while (total < stored.data.size()) {
        const ssize_t got = ::read(fd, stored.data.data() + total, size_t(stored.data.size() - total));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            if (got < 0)
                stored.kind = Kind::Unusable;
            break;
        }
        total += got;
    }
    ::close(fd);
    if (stored.kind == Kind::Unusable || total > MaxFileSize)
        return {Kind::Unusable, {}};
    stored.data.truncate(total);
    stored.kind = Kind::Usable;
    return stored;
}

// ---- the private copy QSettings works on ---------------------------------------------

// Where the copy goes: the user's runtime folder, which lives in memory, when there is
// one; else the system's temporary folder. Taking a folder off a disk can cost
// milliseconds, and the store is read at every start.
QString scratchTemplate()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    struct stat info {};
    const bool usable = QDir::isAbsolutePath(runtime) && ::stat(QFile::encodeName(runtime).constData(), &info) == 0
                        && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid();
    return (usable ? runtime : QDir::tempPath()) + QStringLiteral("/quorvane-settings-XXXXXX");
}

// A folder of its own, readable by this user alone, holding a copy of the stored bytes
// that QSettings may read, lock and rewrite as it likes. Gone with the object.
class Scratch
{
public:
    explicit Scratch(const QByteArray &contents)
    {
        // QTemporaryDir makes the folder 0700; checked rather than trusted, since the
        // copy may hold whatever the user keeps in the file.
        struct stat info {};
        if (!m_dir.isValid() || ::lstat(QFile::encodeName(m_dir.path()).constData(), &info) != 0
            || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid() || (info.st_mode & 077) != 0)
            return;
        // QSettings (6.4) skips a UTF-8 byte order mark, then calls a section header that
        // follows it out of form; editors that add the mark should not cost the entry.
        const QByteArrayView text = QByteArrayView(contents).startsWith("\xef\xbb\xbf")
                                        ? QByteArrayView(contents).sliced(3)
                                        : QByteArrayView(contents);
        QFile file(m_dir.filePath(QStringLiteral("settings.ini")));
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly) && file.write(text.data(), text.size()) == text.size()
            && file.flush())
            m_path = file.fileName();
    }

    // Empty when no copy could be made.
    QString path() const { return m_path; }

    // The copy as it stands now, at most one byte past the limit.
    QByteArray contents() const
    {
        QFile file(m_path);
        return file.open(QIODevice::ReadOnly) ? file.read(MaxFileSize + 1) : QByteArray();
    }

private:
    QTemporaryDir m_dir{scratchTemplate()};
    QString m_path;
};

// Whether QSettings finds the whole copy in INI form. It reads a section only when first
// asked about it, and only then notices what is wrong there.
bool inForm(const QSettings &settings)
{
    settings.allKeys();
    return settings.status() == QSettings::NoError;
}

QString fullKey(const QString &key)
{
    return Section + u'/' + modHelp::ScrambleText(key);
}

// The stored (still scrambled) value under the full key of the store at path; nothing when
// the store is out of form or holds no such text there.
std::optional<QString> storedValue(const QString &path, const QString &key)
{
    const QSettings settings(path, QSettings::IniFormat);
    const QVariant value = settings.value(key);
    // A list or a typed value is nothing the program wrote.
    if (!inForm(settings) || (value.typeId() != QMetaType::QString && value.typeId() != QMetaType::QByteArray))
        return std::nullopt;
    return value.toString();
}

// The stored bytes with the entry set, as QSettings writes them; empty when that failed.
// A damaged store gives way to one holding only the entry, and so does one that would
// grow past the limit and so no longer be read next time, or one that QSettings writes
// back in a form it cannot read itself (a key ending in a slash comes back as "key\=").
QByteArray withEntry(const QByteArray &existing, const QString &key, const QString &value)
{
    for (const QByteArray &start : {existing, QByteArray()}) {
        const Scratch scratch(start);
        if (scratch.path().isEmpty())
            return {};
        {
            QSettings settings(scratch.path(), QSettings::IniFormat);
            if (!inForm(settings))
                continue;
            settings.setValue(key, value);
            settings.sync();
            if (settings.status() != QSettings::NoError)
                return {};
        }
        const QByteArray result = scratch.contents();
        if (result.size() > MaxFileSize)
            continue;
        // Read back from a copy of its own: QSettings would answer for the same path from
        // what it has just written, without reading the file.
        const Scratch written(result);
        if (!written.path().isEmpty() && storedValue(written.path(), key) == value)
            return result;
    }
    return {};
}

} // namespace

QString ReadEntry(const QString &key)
{
    const Stored stored = readStore(FilePath());
    if (stored.kind != Kind::Usable)
        return {};
    const Scratch scratch(stored.data);
    if (scratch.path().isEmpty())
        return {};
    return modHelp::UnscrambleText(storedValue(scratch.path(), fullKey(key)).value_or(QString()));
}

void WriteEntry(const QString &key, const QString &value)
{
    const QString path = FilePath();
    const QByteArray encoded = QFile::encodeName(path);

    QByteArray existing;
    struct stat info {};
    if (::lstat(encoded.constData(), &info) == 0) {
        if (S_ISDIR(info.st_mode))
            return; // the user's folder: not ours to replace
        if (!S_ISREG(info.st_mode)) {
            // A link would be written through to its target, a FIFO would block.
            if (::unlink(encoded.constData()) != 0)
                return;
        } else {
            const Stored stored = readStore(path);
            if (stored.kind == Kind::Usable)
                existing = stored.data;
        }
    } else if (errno != ENOENT) {
        return;
    }

    const QByteArray contents = withEntry(existing, fullKey(key), modHelp::ScrambleText(value));
    if (contents.isEmpty() || !QDir().mkpath(QFileInfo(path).absolutePath()))
        return;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    if (file.write(contents) != contents.size()) {
        file.cancelWriting();
        return;
    }
    file.commit();
}

QString FilePath()
{
    // The executable's name, as Qt defaults it, names both the directory and the file,
    // where QSettings would put them.
    QString name = QCoreApplication::applicationName();
    if (name.isEmpty())
        name = QStringLiteral("quorvane");
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u'/' + name + u'/' + name
           + QStringLiteral(".ini");
}

} // namespace SettingsStore
