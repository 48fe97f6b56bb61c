/*
 * Checks the saved-reading format end to end. Encode turns a ReadingDetails into four scrambled
 * Windows-1252 lines, each ending in CR LF. Write puts those bytes on disk, Read pulls back at
 * most five bounded lines from a FileName, and Decode turns the lines back into details. init
 * gives every test function and every data row a fresh temporary folder. The helpers write and
 * read raw bytes there, so each test can set up odd entries such as folders, pipes, links and
 * oversized files, then compare the folder's listing and contents afterwards.
 */
#include "report/codepage1252.h"
#include "report/savedreading.h"
#include "report/scrambler.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using modCareerAstrology::ReadingDetails;

namespace {

// Fills the four fields a saved reading holds, so each row can state a whole reading in one call.
ReadingDetails details(const QString &name, const QString &month, const QString &day, const QString &year)
{
    ReadingDetails result;
    result.Name = name;
    result.Month = month;
    result.Day = day;
    result.Year = year;
    return result;
}

} // namespace

class TestSavedReading : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void encode_fiveLetterName_isTheKnownTwentyFourBytes();
    void writeThenRead_roundTrip_data();
    void writeThenRead_roundTrip();
    void write_replacesExistingFileWhole();
    void write_throughLinkToFile_keepsLinkAndFillsFile();
    void write_refused_leavesEntryUntouched_data();
    void write_refused_leavesEntryUntouched();
    void write_diskFull_keepsExistingFileExactly();
    void read_lines_data();
    void read_lines();
    void read_overlongLine_isCutAndLaterLinesCount_data();
    void read_overlongLine_isCutAndLaterLinesCount();
    void read_lineOfExactlyMaxLength_isWhole();
    void read_hugeFileWithoutLineEnds_readsOnlyTheBound();
    void read_refused_data();
    void read_refused();
    void nameAsItWillComeBack_data();
    void nameAsItWillComeBack();

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }
    void writeBytes(const QString &name, const QByteArray &bytes) const;
    QByteArray readBytes(const QString &name) const;

    // Recreated by init before every test function and data row, so entries left by one row never
    // meet the next; replacing it removes the previous folder with its contents.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestSavedReading::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

// A QVERIFY or QCOMPARE failing inside this helper returns only from the helper: the failure is
// still recorded, but the calling test goes on.
void TestSavedReading::writeBytes(const QString &name, const QByteArray &bytes) const
{
    QFile file(path(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Returns a marker text when the file cannot be opened, so a comparison fails visibly instead of
// quietly matching an empty expectation.
QByteArray TestSavedReading::readBytes(const QString &name) const
{
    QFile file(path(name));
    if (!file.open(QIODevice::ReadOnly))
        return "<unreadable>";
    return file.readAll();
}

void TestSavedReading::encode_fiveLetterName_isTheKnownTwentyFourBytes()
{
    // Files written by earlier builds hold exactly these bytes; they must keep opening.
    const QByteArray expected("Ozwqs\r\n[o\x80qv\r\n@?\r\n?GG>\r\n");
    // The four lines have 5, 5, 2 and 4 characters plus a CR LF each, so 7 + 7 + 4 + 6 = 24 bytes,
    // one byte per character.
    QCOMPARE(expected.size(), 24);
    QCOMPARE(SavedReading::Encode(details("Alice", "March", "21", "1990")), expected);
}

void TestSavedReading::writeThenRead_roundTrip_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expectedName");
    QTest::newRow("three letters") << "Ann" << "Ann";
    QTest::newRow("spaces kept") << "  Mary Ann  " << "  Mary Ann  ";
    // é (233) and Å (197) lie below the cut at 242 and are kept; on the next row ü (252) is above
    // it and dropped, while Ø (216) stays.
    QTest::newRow("accents that fit") << QStringLiteral("Ren\u00e9e \u00c5berg") << QStringLiteral("Ren\u00e9e \u00c5berg");
    QTest::newRow("letters dropped") << QStringLiteral("J\u00fcrgen \u00d8ye") << QStringLiteral("Jrgen \u00d8ye");
    // A character with no Windows-1252 byte comes back as a question mark.
    QTest::newRow("outside the code page") << QStringLiteral("Li \u674e") << "Li ?";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("looks like markup") << "<b>x</b> &amp;" << "<b>x</b> &amp;";
}

void TestSavedReading::writeThenRead_roundTrip()
{
    QFETCH(QString, name);
    QFETCH(QString, expectedName);

    const ReadingDetails saved = details(name, "March", "21", "1990");
    const SavedReading::WriteResult written = SavedReading::Write(path("reading.qvr"), saved);
    QVERIFY2(written.ok, qPrintable(written.reason));

    const QByteArray bytes = readBytes("reading.qvr");
    // Write must store exactly what Encode produces, which lets the encoding be pinned without
    // touching the disk.
    QCOMPARE(bytes, SavedReading::Encode(saved));
    QVERIFY(bytes.endsWith("\r\n"));
    // Splitting on LF after a final CR LF gives the four lines plus one empty piece, hence five.
    QList<QByteArray> lines = bytes.split('\n');
    QCOMPARE(lines.size(), 5);
    QVERIFY(lines.takeLast().isEmpty());
    // Each line holds exactly one CR, as its last byte, so no scrambled byte can be taken for a
    // line end when the file is read.
    for (const QByteArray &line : std::as_const(lines)) {
        QVERIFY(line.endsWith('\r') && line.count('\r') == 1);
        // A one-byte line is just the CR of an empty name; every longer line must not show the
        // month, day or year in plain text.
        if (line.size() > 1) {
            for (const char *plain : {"March", "21", "1990"})
                QVERIFY(!line.contains(plain));
        }
    }
    // An empty name is contained in any byte array, and a single character could turn up among
    // scrambled bytes by chance, so only longer names are checked for appearing unscrambled.
    if (name.size() > 1)
        QVERIFY(!bytes.contains(CodePage1252::fromUnicode(name)));

    const SavedReading::ReadResult read = SavedReading::Read(FileName::fromText(path("reading.qvr")));
    QVERIFY2(read.ok, qPrintable(read.reason));
    QCOMPARE(read.lines.size(), 4);
    // Decode is held against expectedName, not name: what the code page and the cut at 242 remove
    // is gone from the file, and NameAsItWillComeBack must predict exactly that loss.
    QVERIFY(SavedReading::Decode(read.lines) == details(expectedName, "March", "21", "1990"));
    QCOMPARE(SavedReading::NameAsItWillComeBack(name), expectedName);
    // Nothing but the file itself is left behind.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"reading.qvr"});
}

void TestSavedReading::write_replacesExistingFileWhole()
{
    // 500 bytes is far longer than the 19 bytes Bob's reading encodes to, so an exact match shows
    // that no tail of the old content survives.
    writeBytes("reading.qvr", QByteArray(500, 'x'));
    QVERIFY(SavedReading::Write(path("reading.qvr"), details("Bob", "May", "2", "1980")).ok);
    QCOMPARE(readBytes("reading.qvr"), SavedReading::Encode(details("Bob", "May", "2", "1980")));
}

void TestSavedReading::write_throughLinkToFile_keepsLinkAndFillsFile()
{
    writeBytes("target.qvr", "old");
    QVERIFY(QFile::link(path("target.qvr"), path("link.qvr")));
    // Writing through the link must fill its target and leave the link a link, not replace it with
    // a regular file.
    QVERIFY(SavedReading::Write(path("link.qvr"), details("Bob", "May", "2", "1980")).ok);
    QVERIFY(QFileInfo(path("link.qvr")).isSymLink());
    QCOMPARE(readBytes("target.qvr"), SavedReading::Encode(details("Bob", "May", "2", "1980")));
}

void TestSavedReading::write_refused_leavesEntryUntouched_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("reason");
    QTest::newRow("folder") << "folder" << "folder.qvr" << "Is a directory";
    QTest::newRow("link to folder") << "link to folder" << "link.qvr" << "Is a directory";
    QTest::newRow("pipe") << "pipe" << "pipe.qvr" << "Not a regular file";
    QTest::newRow("dangling link") << "dangling link" << "link.qvr" << "Not a regular file";
    // For the last two rows the wording comes from the system, so the result's reason is only
    // required to be non-empty.
    QTest::newRow("under a regular file") << "file" << "file.qvr/reading.qvr" << "";
    QTest::newRow("missing folder") << "" << "missing/reading.qvr" << "";
}

void TestSavedReading::write_refused_leavesEntryUntouched()
{
    QFETCH(QString, setup);
    QFETCH(QString, target);
    QFETCH(QString, reason);

    if (setup == "folder") {
        QVERIFY(QDir(m_dir->path()).mkdir("folder.qvr"));
    } else if (setup == "link to folder") {
        QVERIFY(QDir(m_dir->path()).mkdir("folder"));
        QVERIFY(QFile::link(path("folder"), path("link.qvr")));
    } else if (setup == "pipe") {
        QCOMPARE(::mkfifo(QFile::encodeName(path("pipe.qvr")).constData(), 0600), 0);
    } else if (setup == "dangling link") {
        QVERIFY(QFile::link(path("nowhere.qvr"), path("link.qvr")));
    } else if (setup == "file") {
        writeBytes("file.qvr", "keep");
    }
    // The listing includes System and Hidden entries, so pipes, broken links and any leftover
    // temporary file all count when it is compared after the refused write.
    const QStringList before = QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden);

    const SavedReading::WriteResult result = SavedReading::Write(path(target), details("Ann", "March", "21", "1990"));
    QVERIFY(!result.ok);
    QVERIFY(!result.reason.isEmpty());
    if (!reason.isEmpty())
        QCOMPARE(result.reason, reason);

    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden), before);
    // The refusal must neither turn the pipe into a regular file nor create the file a dangling
    // link points to.
    if (setup == "pipe")
        QCOMPARE(QFileInfo(path("pipe.qvr")).isFile(), false);
    if (setup == "dangling link")
        QVERIFY(!QFile::exists(path("nowhere.qvr")));
    if (setup == "file")
        QCOMPARE(readBytes("file.qvr"), QByteArray("keep"));
}

void TestSavedReading::write_diskFull_keepsExistingFileExactly()
{
    // A file size limit fails the write the way a full disk does, also for root.
    writeBytes("reading.qvr", "an earlier reading");
    // RLIMIT_FSIZE caps the size of any file this process writes; a soft limit of 10 bytes is
    // below the 24 bytes Alice's reading encodes to.
    struct rlimit previous;
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &previous), 0);
    struct rlimit tight = previous;
    tight.rlim_cur = 10;
    // Going past the limit raises SIGXFSZ, whose default action ends the process; ignoring it
    // makes the write fail with EFBIG instead.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &tight), 0);
    // The limit and the handler are restored right after this call and before any check, since a
    // failing check returns at once and would leave later tests writing under a 10-byte cap.
    const SavedReading::WriteResult result = SavedReading::Write(path("reading.qvr"),
                                                                 details("Alice", "March", "21", "1990"));
    ::setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, oldHandler);

    QVERIFY(!result.ok);
    QCOMPARE(result.reason, QStringLiteral("File too large"));
    // The earlier 18-byte file was written before the cap and must survive unchanged, with no
    // partial or temporary file left beside it.
    QCOMPARE(readBytes("reading.qvr"), QByteArray("an earlier reading"));
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"reading.qvr"});
}

void TestSavedReading::read_lines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");

    // Scrambles plain text so the expected lines read clearly, while the file bytes on each row
    // are already scrambled.
    const auto s = [](const char *text) { return modHelp::ScrambleText(QString::fromLatin1(text)); };
    const QByteArray four = "Ozwqs\r\n[o\x80qv\r\n@?\r\n?GG>\r\n";
    const QStringList fourLines{s("Alice"), s("March"), s("21"), s("1990")};

    QTest::newRow("four lines") << four << fourLines;
    QTest::newRow("three lines") << QByteArray("Ozwqs\r\n[o\x80qv\r\n@?\r\n") << fourLines.mid(0, 3);
    // A last line without a line end still counts.
    QTest::newRow("no final line end") << QByteArray("Ozwqs\r\n[o\x80qv\r\n@?\r\n?GG>") << fourLines;
    QTest::newRow("lone CR") << QByteArray("Ozwqs\r[o\x80qv\r@?\r?GG>\r") << fourLines;
    // CR LF is taken as one line end, so the lone CR after it ends an empty line, giving three
    // lines with the middle one empty.
    QTest::newRow("CR LF then lone CR") << QByteArray("Ozwqs\r\n\r[o\x80qv\r\n") << QStringList{s("Alice"), "", s("March")};
    QTest::newRow("lone LF") << QByteArray("Ozwqs\n[o\x80qv\n@?\n?GG>\n") << fourLines;
    QTest::newRow("all three line ends") << QByteArray("ab\ncd\r\nef\rgh") << QStringList{"ab", "cd", "ef", "gh"};
    // Only a CR followed by LF pairs up; an LF followed by anything, even a CR, ends two lines.
    QTest::newRow("LF LF and LF CR are two line ends") << QByteArray("ab\n\ncd\n\ref")
                                                      << QStringList{"ab", "", "cd", "", "ef"};
    // Read stops after five lines, so the sixth never reaches the result.
    QTest::newRow("five lines, sixth not read") << four + "fifth\r\nsixth\r\n"
                                                << fourLines + QStringList{"fifth"};
    // An empty file is read without error and gives no lines.
    QTest::newRow("empty file") << QByteArray() << QStringList();
    QTest::newRow("empty lines") << QByteArray("\r\n\r\n") << QStringList{"", ""};
    // The explicit length keeps the NUL bytes, which Read must keep inside the line rather than
    // treat as its end.
    QTest::newRow("NUL bytes") << QByteArray("a\0b\r\n", 5) << QStringList{QString::fromLatin1("a\0b", 3)};

    // However long the lines, nothing past the first MaxBytesRead bytes counts: here the
    // year's last character is the last byte read.
    const QByteArray longName(SavedReading::MaxBytesRead - 17, 'O');
    // After the name come 2 + 5 + 2 + 2 + 2 + 4 = 17 bytes up to the year's last character, so
    // with MaxBytesRead - 17 name bytes that character is the last byte read and the three extra
    // bytes lie past the bound; the name line is also cut to MaxLineLength.
    QTest::newRow("whole read bounded") << longName + "\r\n[o\x80qv\r\n@?\r\n?GG>GGG\r\n"
                                        << QStringList{QString(SavedReading::MaxLineLength, 'O'), s("March"),
                                                       s("21"), s("1990")};
}

void TestSavedReading::read_lines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    writeBytes("reading.qvr", bytes);
    const SavedReading::ReadResult read = SavedReading::Read(FileName::fromText(path("reading.qvr")));
    QVERIFY2(read.ok, qPrintable(read.reason));
    QCOMPARE(read.lines, lines);
}

void TestSavedReading::read_overlongLine_isCutAndLaterLinesCount_data()
{
    QTest::addColumn<QByteArray>("lineEnd");
    QTest::newRow("CR LF") << QByteArray("\r\n");
    QTest::newRow("lone CR") << QByteArray("\r");
    QTest::newRow("lone LF") << QByteArray("\n");
}

void TestSavedReading::read_overlongLine_isCutAndLaterLinesCount()
{
    QFETCH(QByteArray, lineEnd);
    // The first line keeps only its first MaxLineLength of 40000 bytes, and the rest up to its
    // line end is skipped rather than read as more lines, so month, day and year still arrive as
    // lines two to four, whichever line end is used.
    writeBytes("long.qvr", QByteArray(40000, 'O') + lineEnd + "[o\x80qv" + lineEnd + "@?" + lineEnd + "?GG>" + lineEnd);
    const SavedReading::ReadResult read = SavedReading::Read(FileName::fromText(path("long.qvr")));
    QVERIFY(read.ok);
    QCOMPARE(read.lines.size(), 4);
    QVERIFY(SavedReading::Decode(read.lines)
            == details(QString(SavedReading::MaxLineLength, 'A'), "March", "21", "1990"));
}

void TestSavedReading::read_lineOfExactlyMaxLength_isWhole()
{
    // A line of exactly MaxLineLength must come through whole, and its line end must not yield an
    // extra empty line, so the count stays at four.
    const QByteArray name(SavedReading::MaxLineLength, 'O');
    writeBytes("long.qvr", name + "\r\n[o\x80qv\r\n@?\r\n?GG>\r\n");
    const SavedReading::ReadResult read = SavedReading::Read(FileName::fromText(path("long.qvr")));
    QVERIFY(read.ok);
    QCOMPARE(read.lines.size(), 4);
    QVERIFY(SavedReading::Decode(read.lines) == details(QString(name.size(), 'A'), "March", "21", "1990"));
}

void TestSavedReading::read_hugeFileWithoutLineEnds_readsOnlyTheBound()
{
    // A sparse gigabyte of zero bytes: reading it whole would take a gigabyte of memory.
    {
        QFile file(path("huge.qvr"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Resizing to 1 << 30 = 1073741824 bytes makes a file of zeros without writing them; the
        // enclosing braces close it before Read opens it.
        QVERIFY(file.resize(qint64(1) << 30));
    }
    const SavedReading::ReadResult read = SavedReading::Read(FileName::fromText(path("huge.qvr")));
    QVERIFY(read.ok);
    // With no line end anywhere, the bounded read is a single line, cut to MaxLineLength.
    QCOMPARE(read.lines.size(), 1);
    QCOMPARE(read.lines.first().size(), SavedReading::MaxLineLength);
}

void TestSavedReading::read_refused_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing") << "" << QByteArray("gone.qvr") << "No such file or directory";
    QTest::newRow("under a regular file") << "file" << QByteArray("file.qvr/reading.qvr") << "Not a directory";
    QTest::newRow("folder") << "folder" << QByteArray("folder.qvr") << "Is a directory";
    // Opening a pipe for reading normally waits for a writer, so this row finishes only if Read
    // refuses the pipe without waiting.
    QTest::newRow("pipe without writer") << "pipe" << QByteArray("pipe.qvr") << "Not a regular file";
    // An absolute target is used as given; the device is refused like a pipe, so its endless zero
    // bytes are never read.
    QTest::newRow("device") << "" << QByteArray("/dev/zero") << "Not a regular file";
    QTest::newRow("link to pipe") << "link to pipe" << QByteArray("link.qvr") << "Not a regular file";
    // Read reports the missing target of a dangling link, whereas Write refuses the same link as
    // not a regular file.
    QTest::newRow("dangling link") << "dangling link" << QByteArray("link.qvr") << "No such file or directory";
    // The system would read the name only up to the NUL, and open file.qvr.
    QTest::newRow("NUL in the name") << "file" << QByteArray("file.qvr\0.txt", 13) << "No such file or directory";
}

void TestSavedReading::read_refused()
{
    QFETCH(QString, setup);
    QFETCH(QByteArray, target);
    QFETCH(QString, reason);

    if (setup == "file") {
        writeBytes("file.qvr", "x");
    } else if (setup == "folder") {
        QVERIFY(QDir(m_dir->path()).mkdir("folder.qvr"));
    } else if (setup == "pipe" || setup == "link to pipe") {
        QCOMPARE(::mkfifo(QFile::encodeName(path("pipe.qvr")).constData(), 0600), 0);
        if (setup == "link to pipe")
            QVERIFY(QFile::link(path("pipe.qvr"), path("link.qvr")));
    } else if (setup == "dangling link") {
        QVERIFY(QFile::link(path("nowhere.qvr"), path("link.qvr")));
    }

    // Built as bytes so the NUL in the last row survives into FileName; a relative target is
    // placed under the temporary folder.
    const QByteArray name = target.startsWith('/') ? target : QFile::encodeName(m_dir->path()) + '/' + target;
    const SavedReading::ReadResult read = SavedReading::Read(FileName(name));
    QVERIFY(!read.ok);
    QCOMPARE(read.reason, reason);
    // A refused read also returns no lines.
    QVERIFY(read.lines.isEmpty());
}

void TestSavedReading::nameAsItWillComeBack_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("comesBack");
    QTest::newRow("plain") << "Ann Lee" << "Ann Lee";
    // 241 plus the offset 14 is 255, the highest byte, so ñ is kept, while 242 would pass 255 and
    // is dropped.
    QTest::newRow("highest kept letter") << QStringLiteral("\u00f1") << QStringLiteral("\u00f1"); // 241
    QTest::newRow("lowest dropped letter") << QStringLiteral("A\u00f2B") << "AB";               // 242
    // The cut applies to the Windows-1252 byte, not the Unicode code point: € and Š lie far above
    // 255 in Unicode but map to bytes below 242 and come back.
    QTest::newRow("code page special") << QStringLiteral("\u20ac\u0160") << QStringLiteral("\u20ac\u0160");
    // The emoji takes two UTF-16 units, yet it comes back as a single question mark.
    QTest::newRow("emoji") << QStringLiteral("Jo \U0001F600") << "Jo ?";
}

void TestSavedReading::nameAsItWillComeBack()
{
    QFETCH(QString, name);
    QFETCH(QString, comesBack);
    QCOMPARE(SavedReading::NameAsItWillComeBack(name), comesBack);
}

QTEST_GUILESS_MAIN(TestSavedReading)
#include "tst_savedreading.moc"
