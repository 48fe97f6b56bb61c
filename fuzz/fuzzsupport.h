#pragma once

// What the harnesses share: the check that stops a run, the short form for long inputs,
// a scratch folder, and the seed inputs each harness makes with the program's writers.

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

// The harness each fuzz_<target>.cpp defines, as libFuzzer calls it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

// Inputs made by the program's own writers, to start fuzzing from (replay_<target>
// --write-seeds FOLDER writes them).
QList<QByteArray> FuzzSeeds();

// A broken property ends the run the way a crash does, so that libFuzzer keeps the input.
#define FUZZ_REQUIRE(condition)                                                                \
    do {                                                                                       \
        if (!(condition)) {                                                                    \
            std::fprintf(stderr, "%s:%d: property broken: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                      \
        }                                                                                      \
    } while (false)

namespace Fuzz {

// The bytes an input stands for. An input whose first byte is even stands for the rest as
// it is. One whose first byte is odd describes longer bytes in runs, so that files past the
// readers' bounds cost a few bytes of input: each run is a count (two bytes, low first), a
// length n (one byte) and n bytes, repeated count + 1 times; the whole stops at limit.
inline QByteArray Expand(const uint8_t *data, size_t size, qsizetype limit)
{
    if (size == 0)
        return {};
    const auto *bytes = reinterpret_cast<const char *>(data);
    if ((data[0] & 1) == 0)
        return QByteArray(bytes + 1, qsizetype(size - 1));
    QByteArray result;
    size_t at = 1;
    while (at + 3 <= size && result.size() < limit) {
        const int count = data[at] | (data[at + 1] << 8);
        const size_t length = std::min<size_t>(data[at + 2], size - at - 3);
        const QByteArray chunk(bytes + at + 3, qsizetype(length));
        at += 3 + length;
        for (int i = 0; i <= count && result.size() < limit; ++i)
            result += length > 0 ? chunk : QByteArray();
        if (length == 0)
            break;
    }
    result.truncate(limit);
    return result;
}

// The plain form of bytes, as Expand reads it back.
inline QByteArray Plain(const QByteArray &bytes)
{
    return QByteArray(1, '\0') + bytes;
}

struct Run
{
    int copies; // 1 to 65536
    QByteArray chunk; // 1 to 255 bytes
};

// The short form of the runs' bytes, as Expand reads it back.
inline QByteArray Runs(std::initializer_list<Run> runs)
{
    QByteArray input(1, '\1');
    for (const Run &run : runs) {
        const int count = run.copies - 1;
        input += char(count & 0xFF) + QByteArray(1, char(count >> 8)) + char(run.chunk.size()) + run.chunk;
    }
    return input;
}

// A folder of the run's own, gone when the process ends normally. In memory where there
// is such a folder: saving syncs to disk, which would cost milliseconds on every input.
inline QString ScratchFolder()
{
    static const QTemporaryDir folder((QFileInfo(QStringLiteral("/dev/shm")).isWritable() ? QStringLiteral("/dev/shm")
                                                                                          : QDir::tempPath())
                                      + QStringLiteral("/quorvane-fuzz-XXXXXX"));
    if (!folder.isValid())
        std::abort();
    return folder.path();
}

// The 256 characters of Windows-1252 as Qt's own codec gives them, apart from the
// program's table: the five bytes the code page leaves undefined stand for the C1
// control of the same value, as the program keeps them.
inline const QString &Windows1252()
{
    static const QString table = [] {
        QString characters;
        QStringDecoder decoder("windows-1252", QStringDecoder::Flag::Stateless);
        if (!decoder.isValid())
            std::abort();
        for (int byte = 0; byte < 256; ++byte) {
            const QString one = decoder.decode(QByteArray(1, char(byte)));
            const bool undefined = byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
            characters.append(undefined ? QChar(byte) : one.size() == 1 ? one.at(0) : QChar(0xFFFD));
        }
        return characters;
    }();
    return table;
}

// Whether the scrambler keeps the text as it is: every character one of Windows-1252
// whose byte, moved up by the scrambler's offset of 14, is still a byte.
inline bool Keepable(const QString &text)
{
    const QString keptCharacters = Windows1252().left(256 - 14);
    for (const QChar ch : text) {
        if (!keptCharacters.contains(ch))
            return false;
    }
    return true;
}

} // namespace Fuzz
