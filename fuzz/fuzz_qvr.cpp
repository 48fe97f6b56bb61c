// Saved readings: the bytes of a file, read back through the program's bounded reader and
// decoded, must give exactly what a small model of the file format gives; and details
// written and read back come back as the program promises.
#include "fuzzsupport.h"

#include "report/savedreading.h"

#include <QFile>

#include <algorithm>

#include <fcntl.h>
#include <unistd.h>

using modCareerAstrology::ReadingDetails;

namespace {

// The file format, written apart from the reader: only the first MaxBytesRead bytes are
// looked at; CR LF, a lone CR and a lone LF each end a line; a line keeps its first
// MaxLineLength bytes; at most MaxLines lines, the last one counting when it has bytes.
QList<QByteArray> modelLines(const QByteArray &file)
{
    const QByteArray seen = file.left(SavedReading::MaxBytesRead);
    QList<QByteArray> lines;
    qsizetype start = 0;
    while (lines.size() < SavedReading::MaxLines) {
        const qsizetype cr = seen.indexOf('\r', start);
        const qsizetype lf = seen.indexOf('\n', start);
        const qsizetype end = cr < 0 ? (lf < 0 ? seen.size() : lf) : (lf < 0 ? cr : std::min(cr, lf));
        const QByteArray line = seen.mid(start, end - start).left(SavedReading::MaxLineLength);
        if (end == seen.size()) {
            if (!line.isEmpty())
                lines.append(line);
            break;
        }
        lines.append(line);
        const bool crLf = seen.at(end) == '\r' && end + 1 < seen.size() && seen.at(end + 1) == '\n';
        start = end + (crLf ? 2 : 1);
    }
    return lines;
}

QString decoded(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes)
        text.append(Fuzz::Windows1252().at(uchar(byte)));
    return text;
}

// A stored line's value: each byte moved back by the scrambler's offset; the bytes the
// scrambler cannot have written (below the offset) are dropped.
QString modelValue(const QList<QByteArray> &lines, int index)
{
    QByteArray plain;
    for (const char byte : lines.value(index)) {
        if (uchar(byte) >= 14)
            plain.append(char(uchar(byte) - 14));
    }
    return decoded(plain);
}

bool keepable(const QString &text)
{
    return Fuzz::Keepable(text) && text.size() <= SavedReading::MaxLineLength;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        std::abort();
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t written = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (written <= 0)
            std::abort();
        done += written;
    }
    ::close(fd);
}

void checkRead(const QByteArray &file)
{
    const QString path = Fuzz::ScratchFolder() + QStringLiteral("/read.qvr");
    writeFile(path, file);
    const SavedReading::ReadResult result = SavedReading::Read(FileName::fromText(path));
    FUZZ_REQUIRE(result.ok);

    const QList<QByteArray> lines = modelLines(file);
    FUZZ_REQUIRE(result.lines.size() == lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i)
        FUZZ_REQUIRE(result.lines.at(i) == decoded(lines.at(i)));

    const ReadingDetails details = SavedReading::Decode(result.lines);
    FUZZ_REQUIRE(details.Name == modelValue(lines, 0));
    FUZZ_REQUIRE(details.Month == modelValue(lines, 1));
    FUZZ_REQUIRE(details.Day == modelValue(lines, 2));
    FUZZ_REQUIRE(details.Year == modelValue(lines, 3));
}

// The details as fields of UTF-8 text split at the unit separator (0x1F).
void checkRoundTrip(const QByteArray &text)
{
    const QStringList fields = QString::fromUtf8(text).split(QChar(0x1F));
    ReadingDetails details;
    details.Name = fields.value(0);
    details.Month = fields.value(1);
    details.Day = fields.value(2);
    details.Year = fields.value(3);

    const QString path = Fuzz::ScratchFolder() + QStringLiteral("/roundtrip.qvr");
    FUZZ_REQUIRE(SavedReading::Write(path, details).ok);
    const SavedReading::ReadResult result = SavedReading::Read(FileName::fromText(path));
    FUZZ_REQUIRE(result.ok);
    // Details too long for the reader's whole bound lose their last lines, as they must.
    if (SavedReading::Encode(details).size() > SavedReading::MaxBytesRead)
        return;
    FUZZ_REQUIRE(result.lines.size() == 4);
    const ReadingDetails back = SavedReading::Decode(result.lines);

    const auto check = [](const QString &written, const QString &read) {
        FUZZ_REQUIRE(read == SavedReading::NameAsItWillComeBack(written).left(SavedReading::MaxLineLength));
        if (keepable(written))
            FUZZ_REQUIRE(read == written);
    };
    check(details.Name, back.Name);
    check(details.Month, back.Month);
    check(details.Day, back.Day);
    check(details.Year, back.Year);
}

ReadingDetails sample(const QString &name, const QString &month, const QString &day, const QString &year)
{
    ReadingDetails details;
    details.Name = name;
    details.Month = month;
    details.Day = day;
    details.Year = year;
    return details;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Long enough for every bound of the reader to be passed.
    checkRead(Fuzz::Expand(data, size, SavedReading::MaxBytesRead + 4096));
    if (size > 0)
        checkRoundTrip(QByteArray(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1)));
    return 0;
}

QList<QByteArray> FuzzSeeds()
{
    const QList<ReadingDetails> readings = {
        sample(QStringLiteral("Mary Smith"), QStringLiteral("March"), QStringLiteral("21"), QStringLiteral("1990")),
        sample(QStringLiteral("Zoë O’Brien – Œuvre"), QStringLiteral("December"), QStringLiteral("31"),
               QStringLiteral("1899")),
        sample(QStringLiteral("\u00fe\u00ff\u4e2d"), QStringLiteral("February"), QStringLiteral("29"),
               QStringLiteral("2000")),
        sample({}, {}, {}, {}),
    };
    QList<QByteArray> seeds;
    for (const ReadingDetails &details : readings) {
        const QByteArray file = SavedReading::Encode(details);
        seeds.append(Fuzz::Plain(file));
        // The same file after its line ends were changed on the way.
        seeds.append(Fuzz::Plain(QByteArray(file).replace("\r\n", "\n")));
        seeds.append(Fuzz::Plain(QByteArray(file).replace("\r\n", "\r")));
        // Its fields as the round trip takes them.
        seeds.append(Fuzz::Plain((QStringList{details.Name, details.Month, details.Day, details.Year})
                                     .join(QChar(0x1F))
                                     .toUtf8()));
    }
    // A name line past the longest kept, then the rest of the file; a file past the whole
    // bound without a line end; and a line end just past the whole bound, the line after
    // which must not be read.
    const QByteArray file = SavedReading::Encode(readings.first());
    seeds.append(Fuzz::Runs({{SavedReading::MaxLineLength + 11, "a"}, {1, file}}));
    seeds.append(Fuzz::Runs({{65536, "abc"}}));
    seeds.append(Fuzz::Runs({{int(SavedReading::MaxBytesRead / 3), "abc"}, {1, "\r\nMary"}}));
    return seeds;
}
