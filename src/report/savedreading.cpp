#include "savedreading.h"

#include "codepage1252.h"
#include "filesaving.h"
#include "scrambler.h"

#include <QFile>
#include <QScopeGuard>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace SavedReading {

namespace {

using modCareerAstrology::ReadingDetails;

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Splits the stream into lines as they arrive, stopping as soon as enough is known.
class LineSplitter
{
public:
    // False once no more input is wanted.
    bool feed(const char *data, qsizetype size)
    {
        for (qsizetype i = 0; i < size; ++i) {
            const char c = data[i];
            if (m_afterCr) {
                m_afterCr = false;
                if (c == '\n')
                    continue;
            }
            if (c == '\r' || c == '\n') {
                m_lines.append(m_current);
                m_current.clear();
                m_afterCr = c == '\r';
                if (m_lines.size() == MaxLines)
                    return false;
                continue;
            }
            // A longer line is not one the program wrote: keep its start, pass over the
            // rest, and let the lines after it count as they stand.
            if (m_current.size() < MaxLineLength)
                m_current.append(c);
        }
        return true;
    }

    QStringList finish()
    {
        if (!m_current.isEmpty() && m_lines.size() < MaxLines)
            m_lines.append(m_current);
        QStringList lines;
        for (const QByteArray &line : std::as_const(m_lines))
            lines.append(CodePage1252::toUnicode(line));
        return lines;
    }

private:
    QList<QByteArray> m_lines;
    QByteArray m_current;
    bool m_afterCr = false;
};

} // namespace

QByteArray Encode(const ReadingDetails &details)
{
    QByteArray bytes;
    for (const QString *value : {&details.Name, &details.Month, &details.Day, &details.Year}) {
        bytes += CodePage1252::fromUnicode(modHelp::ScrambleText(*value));
        bytes += "\r\n";
    }
    return bytes;
}

QString NameAsItWillComeBack(const QString &name)
{
    return modHelp::UnscrambleText(modHelp::ScrambleText(name));
}

WriteResult Write(const QString &path, const ReadingDetails &details)
{
    return FileSaving::ReplaceWhole(path, Encode(details));
}

ReadResult Read(const FileName &file)
{
    // The system would stop reading the name at a NUL and open another file.
    if (file.bytes().contains('\0'))
        return {false, systemReason(ENOENT), {}};
    // Non-blocking, so that opening a pipe returns at once and is refused below.
    const int fd = ::open(file.bytes().constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return {false, systemReason(errno), {}};
    const auto closeFile = qScopeGuard([fd] { ::close(fd); });

    struct stat info;
    if (::fstat(fd, &info) != 0)
        return {false, systemReason(errno), {}};
    if (!S_ISREG(info.st_mode))
        return {false, S_ISDIR(info.st_mode) ? systemReason(EISDIR) : FileSaving::NotRegularFileReason(), {}};

    // Bounded as a whole too, so that a huge file without line ends costs next to nothing.
    LineSplitter splitter;
    QByteArray buffer(64 * 1024, Qt::Uninitialized);
    for (qint64 left = MaxBytesRead; left > 0;) {
        const ssize_t count = ::read(fd, buffer.data(), size_t(std::min<qint64>(buffer.size(), left)));
        if (count < 0) {
            if (errno == EINTR)
                continue;
            return {false, systemReason(errno), {}};
        }
        if (count == 0 || !splitter.feed(buffer.constData(), count))
            break;
        left -= count;
    }
    return {true, {}, splitter.finish()};
}

ReadingDetails Decode(const QStringList &lines)
{
    const auto value = [&lines](int index) { return modHelp::UnscrambleText(lines.value(index)); };
    ReadingDetails details;
    details.Name = value(0);
    details.Month = value(1);
    details.Day = value(2);
    details.Year = value(3);
    return details;
}

} // namespace SavedReading
