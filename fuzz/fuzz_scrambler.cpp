// The scrambler and its code page: scrambling and unscrambling undo each other wherever
// both are defined, scrambled text never holds a line end, and the program's Windows-1252
// table agrees with Qt's codec on every byte the code page defines.
#include "fuzzsupport.h"

#include "report/codepage1252.h"
#include "report/scrambler.h"

#include <QStringEncoder>

namespace {

bool undefinedByte(uchar byte)
{
    return byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
}

// Text the user may type: UTF-8 of the input.
void checkText(const QString &text)
{
    const QString scrambled = modHelp::ScrambleText(text);
    FUZZ_REQUIRE(!scrambled.contains(u'\r') && !scrambled.contains(u'\n'));
    FUZZ_REQUIRE(scrambled.size() <= text.size());
    const QString back = modHelp::UnscrambleText(scrambled);
    if (Fuzz::Keepable(text))
        FUZZ_REQUIRE(back == text);
    // What came back once comes back unchanged ever after.
    FUZZ_REQUIRE(modHelp::UnscrambleText(modHelp::ScrambleText(back)) == back);

    // Characters the code page holds are encoded as Qt's codec encodes them.
    QString defined;
    for (const QChar ch : text) {
        if (Fuzz::Windows1252().contains(ch) && !(ch.unicode() < 0x100 && undefinedByte(uchar(ch.unicode()))))
            defined.append(ch);
    }
    QStringEncoder encoder("windows-1252", QStringEncoder::Flag::Stateless);
    FUZZ_REQUIRE(CodePage1252::fromUnicode(defined) == QByteArray(encoder.encode(defined)));
}

// Bytes as a file holds them.
void checkBytes(const QByteArray &bytes)
{
    const QString text = CodePage1252::toUnicode(bytes);
    FUZZ_REQUIRE(text.size() == bytes.size());
    FUZZ_REQUIRE(CodePage1252::fromUnicode(text) == bytes);

    QByteArray defined;
    for (const char byte : bytes) {
        if (!undefinedByte(uchar(byte)))
            defined.append(byte);
    }
    QStringDecoder decoder("windows-1252", QStringDecoder::Flag::Stateless);
    FUZZ_REQUIRE(CodePage1252::toUnicode(defined) == QString(decoder.decode(defined)));

    // Scrambled text is what the scrambler can have written: every byte at least its offset.
    // Unscrambling it and scrambling again gives it back.
    QByteArray scrambledBytes;
    for (const char byte : bytes) {
        if (uchar(byte) >= modHelp::ScrambleOffset)
            scrambledBytes.append(byte);
    }
    const QString scrambled = CodePage1252::toUnicode(scrambledBytes);
    FUZZ_REQUIRE(modHelp::ScrambleText(modHelp::UnscrambleText(scrambled)) == scrambled);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    checkText(QString::fromUtf8(bytes));
    checkBytes(bytes);
    return 0;
}

QList<QByteArray> FuzzSeeds()
{
    const QStringList names = {
        QStringLiteral("Mary Smith"),
        QStringLiteral("Zoë O’Brien – Œuvre €5 ™"),
        QStringLiteral("\u00f1\u00f2\u00fe\u00ff\u4e2d\U0001F600"),
        QStringLiteral("line\r\nend\ttab"),
    };
    QList<QByteArray> seeds;
    for (const QString &name : names) {
        seeds.append(name.toUtf8());
        seeds.append(CodePage1252::fromUnicode(modHelp::ScrambleText(name)));
    }
    QByteArray everyByte;
    for (int byte = 0; byte < 256; ++byte)
        everyByte.append(char(byte));
    seeds.append(everyByte);
    return seeds;
}
