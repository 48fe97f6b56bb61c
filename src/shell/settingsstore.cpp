#include "settingsstore.h"

#include "report/scrambler.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>
#include <optional>
#include <utility>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// QSettings reads its whole file, however big, blocks on a FIFO and waits out a stale
// lock file beside it; it cannot be told not to. So the one entry is read and written
// here, in the INI form QSettings uses, and QSettings stays able to read the file.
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

// ---- the INI form, as QSettings writes and reads it ---------------------------------

constexpr char HexDigits[] = "0123456789ABCDEF";

int hexValue(char ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    return -1;
}

QByteArray escapedKey(const QString &key)
{
    QByteArray result;
    for (const QChar qch : key) {
        const uint ch = qch.unicode();
        if (ch == '/') {
            result += '\\';
        } else if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_'
                   || ch == '-' || ch == '.') {
            result += char(ch);
        } else if (ch <= 0xFF) {
            result += '%';
            result += HexDigits[ch / 16];
            result += HexDigits[ch % 16];
        } else {
            result += "%U";
            for (int shift = 12; shift >= 0; shift -= 4)
                result += HexDigits[(ch >> shift) & 0xF];
        }
    }
    return result;
}

QString unescapedKey(QByteArrayView key)
{
    QString result;
    qsizetype i = 0;
    while (i < key.size()) {
        const char ch = key.at(i);
        if (ch == '\\') {
            result += u'/';
            ++i;
            continue;
        }
        if (ch == '%' && i + 1 < key.size()) {
            const bool wide = key.at(i + 1) == 'U';
            const qsizetype first = i + (wide ? 2 : 1);
            const qsizetype digits = wide ? 4 : 2;
            if (first + digits <= key.size()) {
                int code = 0;
                bool ok = true;
                for (qsizetype d = first; d < first + digits && ok; ++d) {
                    const int value = hexValue(key.at(d));
                    ok = value >= 0;
                    code = code * 16 + value;
                }
                if (ok) {
                    result += QChar(char16_t(code));
                    i = first + digits;
                    continue;
                }
            }
        }
        result += QLatin1Char(ch);
        ++i;
    }
    return result;
}

QByteArray escapedValue(QString text)
{
    // A leading '@' marks a typed value for QSettings; a plain one is doubled.
    if (text.startsWith(u'@'))
        text.prepend(u'@');
    QByteArray result;
    bool needsQuotes = false;
    bool escapeNextIfHex = false;
    // Printable text goes out as UTF-8 in runs, so a pair of surrogates stays one character.
    QString run;
    const auto flush = [&] {
        result += run.toUtf8();
        run.clear();
    };
    for (const QChar qch : std::as_const(text)) {
        const uint ch = qch.unicode();
        if (ch <= 0x1F || ch == '"' || ch == '\\' || (escapeNextIfHex && ch < 0x80 && hexValue(char(ch)) >= 0))
            flush();
        if (ch == ';' || ch == ',' || ch == '=')
            needsQuotes = true;
        if (escapeNextIfHex && ch < 0x80 && hexValue(char(ch)) >= 0) {
            result += "\\x" + QByteArray::number(ch, 16);
            continue;
        }
        escapeNextIfHex = false;
        switch (ch) {
        case '\0':
            result += "\\0";
            escapeNextIfHex = true;
            break;
        case '\a': result += "\\a"; break;
        case '\b': result += "\\b"; break;
        case '\f': result += "\\f"; break;
        case '\n': result += "\\n"; break;
        case '\r': result += "\\r"; break;
        case '\t': result += "\\t"; break;
        case '\v': result += "\\v"; break;
        case '"':
        case '\\':
            result += '\\';
            result += char(ch);
            break;
        default:
            if (ch <= 0x1F) {
                result += "\\x" + QByteArray::number(ch, 16);
                escapeNextIfHex = true;
            } else {
                run += qch;
            }
        }
    }
    flush();
    if (needsQuotes || (!result.isEmpty() && (result.front() == ' ' || result.back() == ' '))) {
        result.prepend('"');
        result += '"';
    }
    return result;
}

void chopTrailingBlanks(QString &text, qsizetype limit)
{
    while (text.size() > limit && (text.back() == u' ' || text.back() == u'\t'))
        text.chop(1);
}

// The text of a value; nullopt when it is a list or a typed value, which the program
// never writes and reads as no entry.
std::optional<QString> unescapedValue(QByteArrayView raw)
{
    QString text;
    bool isList = false;
    bool inQuotes = false;
    bool quoted = false;
    qsizetype i = 0;
    qsizetype chopLimit = 0;
    const auto skipBlanks = [&] {
        while (i < raw.size() && (raw.at(i) == ' ' || raw.at(i) == '\t'))
            ++i;
    };
    skipBlanks();
    while (i < raw.size()) {
        const char ch = raw.at(i);
        if (ch == '\\') {
            ++i;
            if (i >= raw.size())
                break;
            const char code = raw.at(i++);
            static constexpr std::pair<char, char> simple[] = {{'a', '\a'}, {'b', '\b'}, {'f', '\f'}, {'n', '\n'},
                                                               {'r', '\r'}, {'t', '\t'}, {'v', '\v'}, {'"', '"'},
                                                               {'?', '?'}, {'\'', '\''}, {'\\', '\\'}};
            const auto known = std::find_if(std::begin(simple), std::end(simple),
                                            [code](const auto &pair) { return pair.first == code; });
            if (known != std::end(simple)) {
                text += QLatin1Char(known->second);
                chopLimit = text.size();
                continue;
            }
            const bool hex = code == 'x' && i < raw.size() && hexValue(raw.at(i)) >= 0;
            const bool octal = code >= '0' && code <= '7';
            if (hex || octal) {
                const int base = hex ? 16 : 8;
                char16_t number = hex ? 0 : char16_t(code - '0');
                while (i < raw.size()) {
                    const int digit = hexValue(raw.at(i));
                    if (digit < 0 || digit >= base)
                        break;
                    number = char16_t(number * base + digit);
                    ++i;
                }
                text += QChar(number);
            } else if (code == '\n' || code == '\r') {
                if (i < raw.size() && (raw.at(i) == '\n' || raw.at(i) == '\r') && raw.at(i) != code)
                    ++i;
            }
            chopLimit = text.size();
        } else if (ch == '"') {
            ++i;
            quoted = true;
            inQuotes = !inQuotes;
            if (!inQuotes) {
                skipBlanks();
                chopLimit = text.size();
            }
        } else if (ch == ',' && !inQuotes) {
            isList = true;
            ++i;
            text.clear();
            quoted = false;
            skipBlanks();
            chopLimit = 0;
        } else {
            qsizetype end = i + 1;
            while (end < raw.size() && raw.at(end) != '\\' && raw.at(end) != '"' && raw.at(end) != ',')
                ++end;
            text += QString::fromUtf8(raw.sliced(i, end - i));
            i = end;
        }
    }
    if (!quoted)
        chopTrailingBlanks(text, chopLimit);
    if (isList)
        return std::nullopt;

    if (text.startsWith(u'@')) {
        if (text.startsWith(QLatin1String("@@")))
            return text.mid(1);
        if (text.endsWith(u')')) {
            if (text.startsWith(QLatin1String("@ByteArray(")))
                return QString::fromUtf8(text.mid(11, text.size() - 12).toLatin1());
            for (const char *typed : {"@Variant(", "@DateTime(", "@Rect(", "@Size(", "@Point(", "@Invalid()"}) {
                if (text.startsWith(QLatin1String(typed)))
                    return std::nullopt;
            }
        }
    }
    return text;
}

// One logical line of the file: a section header, a key and value, possibly running
// over several physical lines inside quotes or after a backslash. Comments are skipped.
struct Line
{
    qsizetype start = 0;
    qsizetype end = 0;
    qsizetype equals = -1;
};

bool isBlank(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r';
}

bool nextLine(QByteArrayView data, qsizetype &pos, Line &line)
{
    const qsizetype size = data.size();
    bool inQuotes = false;
    line.equals = -1;
    qsizetype start = pos;
    while (start < size && isBlank(data.at(start)))
        ++start;
    qsizetype i = start;
    while (i < size) {
        const char ch = data.at(i++);
        if (ch == '=') {
            if (!inQuotes && line.equals < 0)
                line.equals = i - 1;
        } else if (ch == '\n' || ch == '\r') {
            if (!inQuotes) {
                --i;
                break;
            }
        } else if (ch == '\\') {
            if (i < size) {
                const char next = data.at(i++);
                if (i < size && ((next == '\n' && data.at(i) == '\r') || (next == '\r' && data.at(i) == '\n')))
                    ++i;
            }
        } else if (ch == '"') {
            inQuotes = !inQuotes;
        } else if (ch == ';') {
            if (i == start + 1) {
                while (i < size && data.at(i) != '\n' && data.at(i) != '\r')
                    ++i;
                while (i < size && isBlank(data.at(i)))
                    ++i;
                start = i;
            } else if (!inQuotes) {
                --i;
                break;
            }
        }
    }
    pos = i;
    line.start = start;
    line.end = i;
    return line.end > line.start;
}

// Just past the end of the physical line that position lies on.
qsizetype pastLineEnd(QByteArrayView data, qsizetype position)
{
    while (position < data.size() && data.at(position) != '\n' && data.at(position) != '\r')
        ++position;
    if (position < data.size() && data.at(position) == '\r')
        ++position;
    if (position < data.size() && data.at(position) == '\n')
        ++position;
    return position;
}

struct Parsed
{
    bool ok = true;
    std::optional<QString> value;                   // the last entry under the key
    QList<std::pair<qsizetype, qsizetype>> entries; // where the key's entries stand
    qsizetype sectionBody = -1;                     // just past the first section header
};

Parsed parse(QByteArrayView data, const QString &fullKey)
{
    Parsed parsed;
    // A NUL byte never belongs in a text file: this is something else.
    if (data.contains('\0')) {
        parsed.ok = false;
        return parsed;
    }
    qsizetype pos = data.startsWith("\xef\xbb\xbf") ? 3 : 0;
    QString prefix; // the section as a key prefix, "" for [General]
    Line line;
    while (nextLine(data, pos, line)) {
        const QByteArrayView text = data.sliced(line.start, line.end - line.start);
        if (text.startsWith('[')) {
            qsizetype close = text.indexOf(']');
            if (close < 0) {
                parsed.ok = false;
                close = text.size();
            }
            const QByteArrayView name = text.sliced(1, close - 1).trimmed();
            if (name.compare("general", Qt::CaseInsensitive) == 0)
                prefix.clear();
            else if (name.compare("%general", Qt::CaseInsensitive) == 0)
                prefix = QString::fromLatin1(name.sliced(1)) + u'/';
            else
                prefix = unescapedKey(name) + u'/';
            if (prefix == Section + u'/' && parsed.sectionBody < 0)
                parsed.sectionBody = pastLineEnd(data, line.end);
            continue;
        }
        if (line.equals < 0) {
            parsed.ok = false;
            continue;
        }
        const QByteArrayView key = data.sliced(line.start, line.equals - line.start).trimmed();
        if (prefix + unescapedKey(key) != fullKey)
            continue;
        parsed.value = unescapedValue(data.sliced(line.equals + 1, line.end - line.equals - 1));
        parsed.entries.append({line.start, pastLineEnd(data, line.end)});
    }
    return parsed;
}

// The file with the entry set: the rest of a readable file as it was, else a new file.
QByteArray withEntry(const QByteArray &existing, const Parsed &parsed, const QString &key, const QString &value)
{
    const QByteArray entry = escapedKey(key) + '=' + escapedValue(value) + '\n';
    if (!parsed.ok)
        return '[' + escapedKey(Section) + "]\n" + entry;

    QByteArray result;
    const auto endsLine = [](const QByteArray &text) {
        return text.isEmpty() || text.endsWith('\n') || text.endsWith('\r');
    };
    qsizetype copied = 0;
    auto copyUpTo = [&](qsizetype position) {
        if (position > copied)
            result += QByteArrayView(existing).sliced(copied, position - copied);
        copied = std::max(copied, position);
    };
    bool inserted = false;
    for (const auto &[from, to] : parsed.entries) {
        if (!inserted && parsed.sectionBody >= 0 && parsed.sectionBody <= from) {
            copyUpTo(parsed.sectionBody);
            result += entry;
            inserted = true;
        }
        copyUpTo(from);
        copied = std::max(copied, to);
    }
    if (!inserted && parsed.sectionBody >= 0) {
        copyUpTo(parsed.sectionBody);
        if (!endsLine(result))
            result += '\n';
        result += entry;
        inserted = true;
    }
    copyUpTo(existing.size());
    if (!inserted) {
        if (!endsLine(result))
            result += '\n';
        if (!result.isEmpty())
            result += '\n';
        result += '[' + escapedKey(Section) + "]\n" + entry;
    }
    return result;
}

QString fullKey(const QString &key)
{
    return Section + u'/' + modHelp::ScrambleText(key);
}

} // namespace

QString ReadEntry(const QString &key)
{
    const Stored stored = readStore(FilePath());
    if (stored.kind != Kind::Usable)
        return {};
    const Parsed parsed = parse(stored.data, fullKey(key));
    if (!parsed.ok || !parsed.value)
        return {};
    return modHelp::UnscrambleText(*parsed.value);
}

void WriteEntry(const QString &key, const QString &value)
{
    const QString path = FilePath();
    const QByteArray encoded = QFile::encodeName(path);

    QByteArray existing;
    Parsed parsed;
    parsed.ok = false;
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
            if (stored.kind == Kind::Usable) {
                existing = stored.data;
                parsed = parse(existing, fullKey(key));
            }
        }
    } else if (errno != ENOENT) {
        return;
    }

    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    const QByteArray contents = withEntry(existing, parsed, modHelp::ScrambleText(key), modHelp::ScrambleText(value));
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
