/*
 * Converts between Unicode text and Windows-1252 bytes one character at a time. characterOf uses
 * the table only for bytes 0x80..0x9F and passes every other byte through as its own code point.
 * byteOf does the reverse, searching the table for any character outside the ranges that map to
 * themselves.
 */
#include "codepage1252.h"

#include <QList>

namespace CodePage1252 {

namespace {

// Bytes 0x80..0x9F; the undefined ones carry the C1 control of the same value.
constexpr char16_t HighControlRange[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char16_t characterOf(uchar byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return HighControlRange[byte - 0x80];
    return byte;
}

int byteOf(char32_t codePoint)
{
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
        return int(codePoint);
    for (int i = 0; i < 32; ++i) {
        if (HighControlRange[i] == codePoint)
            return 0x80 + i;
    }
    // -1 marks a character that has no byte; fromUnicode writes it as '?'.
    return -1;
}

} // namespace

QByteArray fromUnicode(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    // toUcs4 joins each surrogate pair, so a character outside the Basic Multilingual Plane
    // becomes one '?', not two.
    for (char32_t codePoint : QStringView(text).toUcs4()) {
        const int byte = byteOf(codePoint);
        bytes.append(byte < 0 ? '?' : char(byte));
    }
    return bytes;
}

QString toUnicode(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (char byte : bytes)
        text.append(QChar(characterOf(uchar(byte))));
    return text;
}

} // namespace CodePage1252
