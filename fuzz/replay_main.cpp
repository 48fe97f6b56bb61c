// Feeds every file in the folders (or the files) named on the command line to the harness
// once, as a libFuzzer build given -runs=0 would: the committed corpus as a regression test,
// with any compiler. With --write-seeds FOLDER it writes the harness's seed inputs there.
#include "fuzzsupport.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>

namespace {

// Corpus files are small; anything bigger is not one.
constexpr qint64 MaxInputSize = 1024 * 1024;

int writeSeeds(const QString &folder)
{
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot make %s\n", qPrintable(folder));
        return 1;
    }
    const QList<QByteArray> seeds = FuzzSeeds();
    for (qsizetype i = 0; i < seeds.size(); ++i) {
        QFile file(QDir(folder).filePath(QStringLiteral("seed-%1").arg(i, 2, 10, QLatin1Char('0'))));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(seeds.at(i)) != seeds.at(i).size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
            return 1;
        }
    }
    std::printf("%lld seeds written to %s\n", static_cast<long long>(seeds.size()), qPrintable(folder));
    return 0;
}

QStringList inputFiles(const QStringList &paths)
{
    QStringList files;
    for (const QString &path : paths) {
        if (QFileInfo(path).isDir()) {
            QStringList inFolder;
            for (QDirIterator it(path, QDir::Files | QDir::Hidden); it.hasNext();)
                inFolder.append(it.next());
            std::sort(inFolder.begin(), inFolder.end());
            files += inFolder;
        } else {
            files.append(path);
        }
    }
    return files;
}

} // namespace

int main(int argc, char *argv[])
{
    QStringList paths;
    for (int i = 1; i < argc; ++i)
        paths.append(QString::fromLocal8Bit(argv[i]));
    if (paths.size() == 2 && paths.first() == QLatin1String("--write-seeds"))
        return writeSeeds(paths.last());
    if (paths.isEmpty() || paths.first().startsWith(u'-')) {
        std::fprintf(stderr, "Usage: %s FOLDER_OR_FILE...\n       %s --write-seeds FOLDER\n", argv[0], argv[0]);
        return 2;
    }

    const QStringList files = inputFiles(paths);
    for (const QString &name : files) {
        QFile file(name);
        if (!file.open(QIODevice::ReadOnly) || file.size() > MaxInputSize) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(name));
            return 1;
        }
        const QByteArray input = file.read(MaxInputSize);
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(input.constData()), size_t(input.size()));
    }
    // An empty or misnamed folder would otherwise pass without testing anything.
    if (files.isEmpty()) {
        std::fprintf(stderr, "no inputs in %s\n", qPrintable(paths.join(u' ')));
        return 1;
    }
    std::printf("%lld inputs replayed\n", static_cast<long long>(files.size()));
    return 0;
}
