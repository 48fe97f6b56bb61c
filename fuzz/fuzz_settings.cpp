// The settings store: whatever bytes the settings file holds, reading the entry returns at
// once and stays within the size bound, and entries written then read back are the values
// written (as the scrambler keeps them), none lost to another.
#include "fuzzsupport.h"

#include "report/scrambler.h"
#include "shell/settingsstore.h"

#include <QFileInfo>

namespace {

const QString Key = QStringLiteral("Duration");
const QString OtherKey = QStringLiteral("Other");

// The store's folder in the run's scratch folder, set before the store's path is first
// asked for. The store's private copies go there too: in a folder on disk, QSettings
// syncing them would cost more than all the rest.
QString storePath()
{
    static const QString path = [] {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(Fuzz::ScratchFolder() + QStringLiteral("/config")));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(Fuzz::ScratchFolder()));
        const QString file = SettingsStore::FilePath();
        if (!file.startsWith(Fuzz::ScratchFolder()) || !QDir().mkpath(QFileInfo(file).absolutePath()))
            std::abort();
        return file;
    }();
    return path;
}

void putStore(const QByteArray &bytes)
{
    QFile file(storePath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        std::abort();
}

QByteArray storeBytes()
{
    QFile file(storePath());
    return file.open(QIODevice::ReadOnly) ? file.read(4 * SettingsStore::MaxFileSize) : QByteArray();
}

qint64 storeSize()
{
    return QFileInfo(storePath()).size();
}

QString kept(const QString &value)
{
    const QString back = modHelp::UnscrambleText(modHelp::ScrambleText(value));
    if (Fuzz::Keepable(value))
        FUZZ_REQUIRE(back == value);
    return back;
}

void writeAndCheck(const QString &key, const QString &value)
{
    SettingsStore::WriteEntry(key, value);
    FUZZ_REQUIRE(QFileInfo(storePath()).isFile());
    FUZZ_REQUIRE(storeSize() <= SettingsStore::MaxFileSize);
    FUZZ_REQUIRE(SettingsStore::ReadEntry(key) == kept(value));
}

} // namespace

// Qt's INI writer, once it has reserved room, grows its buffer a few bytes at a time: glibc's
// realloc does that in place, ASan's by a fresh copy each time. With ASan's usual quarantine
// one store of 64 KiB of non-ASCII text then costs gigabytes; a small one keeps it to seconds
// and a few hundred megabytes.
extern "C" const char *__asan_default_options()
{
    return "quarantine_size_mb=16";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray store = Fuzz::Expand(data, size, 2 * SettingsStore::MaxFileSize);
    putStore(store);
    const QString stored = SettingsStore::ReadEntry(Key);
    if (store.size() > SettingsStore::MaxFileSize)
        FUZZ_REQUIRE(stored.isEmpty());

    // The values come from the input too: its last bytes and its first.
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString first = QString::fromUtf8(input.right(24));
    const QString second = QString::fromUtf8(input.mid(1, 24));
    writeAndCheck(Key, first);
    // The store is the store's own now: a second entry joins the first.
    writeAndCheck(OtherKey, second);
    FUZZ_REQUIRE(SettingsStore::ReadEntry(Key) == kept(first));
    return 0;
}

QList<QByteArray> FuzzSeeds()
{
    QList<QByteArray> seeds;
    QFile::remove(storePath());
    SettingsStore::WriteEntry(Key, QStringLiteral("2024-02-29"));
    const QByteArray oneEntry = storeBytes();
    seeds.append(Fuzz::Plain(oneEntry));
    SettingsStore::WriteEntry(OtherKey, QStringLiteral("Zoë, \"quoted\" = [x] ; @at \\ back"));
    seeds.append(Fuzz::Plain(storeBytes()));
    // The written store grown past the bound by a comment: its entry must not be read.
    seeds.append(Fuzz::Runs({{1, oneEntry}, {1, ";"}, {int(SettingsStore::MaxFileSize), "x"}}));
    // A store in form just within the bound, which the entry would take past it.
    const QByteArray start = "[Other]\nnote=";
    seeds.append(Fuzz::Runs({{1, start}, {int(SettingsStore::MaxFileSize - start.size() - 2), "x"}, {1, "\n"}}));
    return seeds;
}
