#include "filename.h"

#include <QFile>

namespace {

constexpr QByteArrayView FileScheme("file://");

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Percent-decoding gives bytes: "%E9" is the byte 0xE9, whatever text it may or may not be.
std::optional<QByteArray> percentDecoded(QByteArrayView encoded)
{
    QByteArray bytes;
    bytes.reserve(encoded.size());
    for (qsizetype i = 0; i < encoded.size(); ++i) {
        if (encoded[i] != '%') {
            bytes.append(encoded[i]);
            continue;
        }
        // Two characters must follow '%'. For "a%4" (size 3), at i=1 the value i+2 is 3, which is
        // not below the size, so the address is refused.
        if (i + 2 >= encoded.size())
            return std::nullopt;
        const int high = hexValue(encoded[i + 1]);
        const int low = hexValue(encoded[i + 2]);
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes.append(char(high * 16 + low));
        i += 2;
    }
    return bytes;
}

} // namespace

FileName FileName::fromText(const QString &path)
{
    return FileName(QFile::encodeName(path));
}

std::optional<FileName> FileName::fromFileAddress(QByteArrayView address)
{
    if (!address.startsWith(FileScheme))
        return std::nullopt;
    QByteArrayView rest = address.sliced(FileScheme.size());
    // A query or a fragment is no part of a file's name; a file manager escapes '?' and '#'.
    qsizetype end = 0;
    while (end < rest.size() && rest[end] != '?' && rest[end] != '#')
        ++end;
    rest = rest.first(end);

    const qsizetype pathStart = rest.indexOf('/');
    if (pathStart < 0)
        return std::nullopt;
    const QByteArrayView host = rest.first(pathStart);
    if (!host.isEmpty() && host.compare("localhost", Qt::CaseInsensitive) != 0)
        return std::nullopt;

    std::optional<QByteArray> path = percentDecoded(rest.sliced(pathStart));
    if (!path || path->contains('\0'))
        return std::nullopt;
    return FileName(std::move(*path));
}

QString FileName::display() const
{
    return QFile::decodeName(m_bytes);
}
