/*
 * Checks the text scrambler and the Windows-1252 conversion that saved readings pair it with.
 * ScrambleText moves each character's Windows-1252 code up by ScrambleOffset and drops characters
 * that would pass 255, and UnscrambleText moves codes down and drops those below the offset.
 * CodePage1252 converts between Unicode and single bytes, and the scrambler is applied to those
 * byte codes. Exact outputs are pinned so existing files stay readable, and one test proves
 * scrambled bytes can never hold a line end.
 */
#include "report/codepage1252.h"
#include "report/scrambler.h"

#include <QTest>

using namespace modHelp;

class TestScrambler : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void scramble_knownVector();
    void scramble_dropsCodesAboveRange_data();
    void scramble_dropsCodesAboveRange();
    void unscramble_dropsCodesBelowOffset();
    void scrambled_neverHoldsLineBreaksOrLowCodes();
    void scramble_longText_hasNoLimit();
    void codePage_everyByteSurvivesRoundTrip();
    void codePage_convertsUnicode_data();
    void codePage_convertsUnicode();
};

void TestScrambler::roundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("sign") << "Aries";
    QTest::newRow("month") << "March";
    QTest::newRow("day") << "21";
    QTest::newRow("year") << "1990";
    QTest::newRow("name with spaces") << " Mary Ann Smith ";
    QTest::newRow("printable ASCII") << QString::fromLatin1(
        " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~");
    QTest::newRow("accents below the cut") << QStringLiteral("Ren\u00e9e \u00d1u\u00f1ez-\u00c5berg");
    QTest::newRow("code page specials") << QStringLiteral("\u20ac \u201cq\u201d \u0160 \u2122");
    QTest::newRow("date text") << "2026-12-13";
}

void TestScrambler::roundTrip()
{
    QFETCH(QString, text);
    const QString scrambled = ScrambleText(text);
    // Length is kept here only because every row's characters lie below the cut at 242; texts
    // above it shrink.
    QCOMPARE(scrambled.size(), text.size());
    if (!text.isEmpty())
        QVERIFY(scrambled != text);
    QCOMPARE(UnscrambleText(scrambled), text);
    QCOMPARE(ScrambleText(text), scrambled); // no state, no randomness
}

void TestScrambler::scramble_knownVector()
{
    // Fixed offset 14: files written by earlier builds must stay readable.
    QCOMPARE(ScrambleText(QStringLiteral("Aries")), QStringLiteral("O\u20acws\u0081"));
    QCOMPARE(ScrambleText(QStringLiteral("21")), QStringLiteral("@?"));
    QCOMPARE(UnscrambleText(QStringLiteral("@?")), QStringLiteral("21"));
}

void TestScrambler::scramble_dropsCodesAboveRange_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // Code 242 (ò) is the first that cannot be shifted up by 14.
    QTest::newRow("alone") << QStringLiteral("\u00f2") << QString();
    // A dropped character leaves no gap, so the result equals the scrambled text without it.
    QTest::newRow("in the middle") << QStringLiteral("a\u00f2b") << ScrambleText(QStringLiteral("ab"));
    // ÿ (255) is dropped as well.
    QTest::newRow("y umlaut") << QStringLiteral("\u00ffx") << ScrambleText(QStringLiteral("x"));
    // 241 + 14 = 255, which is ÿ, the last code a byte can hold.
    QTest::newRow("last that fits (241)") << QStringLiteral("\u00f1") << QStringLiteral("\u00ff");
}

void TestScrambler::scramble_dropsCodesAboveRange()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(ScrambleText(text), expected);
}

void TestScrambler::unscramble_dropsCodesBelowOffset()
{
    // Code 13 (offset - 1) cannot be shifted down; code 14 becomes NUL.
    QCOMPARE(UnscrambleText(QStringLiteral("a\rb")), UnscrambleText(QStringLiteral("ab")));
    QCOMPARE(UnscrambleText(QString(QChar(14))), QString(QChar(0)));
    // Plain text fed in loses its low codes and shifts down the rest.
    QCOMPARE(UnscrambleText(QStringLiteral("\tO")), QStringLiteral("A"));
}

void TestScrambler::scrambled_neverHoldsLineBreaksOrLowCodes()
{
    // All 256 bytes go through the code page, so the scrambler sees every code it could ever meet.
    QString everything;
    for (int code = 0; code < 256; ++code)
        everything.append(CodePage1252::toUnicode(QByteArray(1, char(code))));
    const QByteArray scrambled = CodePage1252::fromUnicode(ScrambleText(everything));
    // Codes 242 to 255, fourteen of them, are dropped, leaving 256 - 14 = 242 bytes.
    QCOMPARE(scrambled.size(), 256 - ScrambleOffset);
    // Every scrambled byte is at least 14, above LF (10) and CR (13), so a scrambled line can
    // never be split on reading.
    for (char byte : scrambled)
        QVERIFY(uchar(byte) >= ScrambleOffset);
    QVERIFY(!scrambled.contains('\r'));
    QVERIFY(!scrambled.contains('\n'));
}

void TestScrambler::scramble_longText_hasNoLimit()
{
    // 40003 characters: the line-length cap of saved readings does not apply to the scrambler
    // itself.
    const QString text = QString(40000, u'x') + QStringLiteral("end");
    const QString scrambled = ScrambleText(text);
    QCOMPARE(scrambled.size(), text.size());
    QCOMPARE(UnscrambleText(scrambled), text);
}

void TestScrambler::codePage_everyByteSurvivesRoundTrip()
{
    QByteArray all;
    for (int code = 0; code < 256; ++code)
        all.append(char(code));
    // Each byte, even one the code page leaves undefined, becomes exactly one character and
    // converts back to itself.
    const QString text = CodePage1252::toUnicode(all);
    QCOMPARE(text.size(), 256);
    QCOMPARE(CodePage1252::fromUnicode(text), all);
}

void TestScrambler::codePage_convertsUnicode_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("ASCII") << "Leo 7" << QByteArray("Leo 7");
    QTest::newRow("Latin-1 letters") << QStringLiteral("\u00e9\u00ff") << QByteArray("\xe9\xff");
    QTest::newRow("euro and quotes") << QStringLiteral("\u20ac\u201c\u201d") << QByteArray("\x80\x93\x94");
    // Bytes the code page leaves undefined map to the C1 control with the same number, and back
    // again.
    QTest::newRow("undefined bytes as C1") << QStringLiteral("\u0081\u008d\u008f\u0090\u009d")
                                           << QByteArray("\x81\x8d\x8f\x90\x9d");
    // U+0080 has no byte of its own, because byte 0x80 stands for the euro sign, so it becomes a
    // question mark.
    QTest::newRow("C1 that the code page redefines") << QStringLiteral("\u0080") << QByteArray("?");
    QTest::newRow("Cyrillic") << QStringLiteral("\u0416a") << QByteArray("?a");
    // The emoji takes two UTF-16 units but yields a single question mark.
    QTest::newRow("emoji is one character") << QStringLiteral("a\U0001F600b") << QByteArray("a?b");
}

void TestScrambler::codePage_convertsUnicode()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(CodePage1252::fromUnicode(text), bytes);
}

QTEST_GUILESS_MAIN(TestScrambler)
#include "tst_scrambler.moc"
