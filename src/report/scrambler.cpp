/*
 * Scrambling and unscrambling run the same shift over the text's Windows-1252 bytes with opposite
 * offsets; a byte pushed outside 0..255 is dropped, not wrapped.
 */
#include "scrambler.h"

#include "codepage1252.h"

namespace modHelp {

namespace {

QString shifted(const QString &text, int offset)
{
    const QByteArray source = CodePage1252::fromUnicode(text);
    QByteArray result;
    result.reserve(source.size());
    for (char byte : source) {
        const int code = uchar(byte) + offset;
        // With offset 14, byte 250 becomes 264 and is lost.
        if (code >= 0 && code <= 255)
            result.append(char(code));
    }
    return CodePage1252::toUnicode(result);
}

} // namespace

QString ScrambleText(const QString &text)
{
    return shifted(text, ScrambleOffset);
}

QString UnscrambleText(const QString &text)
{
    return shifted(text, -ScrambleOffset);
}

} // namespace modHelp
