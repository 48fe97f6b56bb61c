/*
 * Tests SettingsStore, which keeps scrambled entries in the [Settings] group of an INI file found
 * through XDG_CONFIG_HOME. Before each test function, init makes a fresh temporary config folder
 * and points XDG_CONFIG_HOME at it, so FilePath, ReadEntry and WriteEntry work on a file no other
 * test has touched. Most checks set the store against QSettings reading a copy of the same file:
 * each must read what the other wrote, and the neighbouring keys must survive. Hand-edited files
 * must not make the file grow, and damaged ones are replaced by a file holding only the entry. Odd
 * things at the path, such as a FIFO, a folder, a symlink or an oversized file, must not stall a
 * separate runner process.
 */
#include "../support/settingsfile.h"
#include "report/scrambler.h"
#include "shell/settingsstore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <sys/stat.h>

namespace {

// The value every test stores as the entry; it is also the argument given to the runner process,
// so a first-run write there must store this same text.
const QString Today = QStringLiteral("2024-01-10");

} // namespace

class TestSettingsStore : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void store_missingEntry_readsEmpty();
    void store_entry_roundTripsAndIsStoredScrambled();

    void store_sharesFileWithQSettings_data();
    void store_sharesFileWithQSettings();
    void store_handEditedFile_entryReadsBackAndFileDoesNotGrow_data();
    void store_handEditedFile_entryReadsBackAndFileDoesNotGrow();
    void store_damagedFile_readsEmptyAndGivesWayToTheEntry_data();
    void store_damagedFile_readsEmptyAndGivesWayToTheEntry();
    void store_whateverIsAtThePath_startUpGoesOnPromptly_data();
    void store_whateverIsAtThePath_startUpGoesOnPromptly();

private:
    // Held by pointer so init can replace it before each test function; the old folder goes away
    // with the old QTemporaryDir, which removes its folder by default.
    std::unique_ptr<QTemporaryDir> m_configDir;
};

void TestSettingsStore::init()
{
    m_configDir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_configDir->isValid());
    // Set before any SettingsStore call, since the store's file path is expected under this
    // folder, as the round-trip test checks.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_configDir->path()));
}

void TestSettingsStore::store_missingEntry_readsEmpty()
{
    QCOMPARE(SettingsStore::ReadEntry(QStringLiteral("Duration")), QString());
    SettingsFile::storeRaw(QStringLiteral("2020-02-02"));
    // After storeRaw has put something in the file, a key that was never written must still read
    // empty, so nothing else in the file leaks into an unrelated key.
    QCOMPARE(SettingsStore::ReadEntry(QStringLiteral("Other")), QString());
}

void TestSettingsStore::store_entry_roundTripsAndIsStoredScrambled()
{
    const QString executable = QCoreApplication::applicationName();
    // The expected path is <config>/<app>/<app>.ini; with an application name of "tst" it would be
    // <config>/tst/tst.ini.
    QCOMPARE(SettingsStore::FilePath(),
             QDir(m_configDir->path()).filePath(executable + u'/' + executable + QStringLiteral(".ini")));

    SettingsStore::WriteEntry(QStringLiteral("Duration"), QStringLiteral("2023-12-26"));
    // The second write to the same key must replace the first, not add to it; the single-pair map
    // compared below proves that only one raw entry exists.
    SettingsStore::WriteEntry(QStringLiteral("Duration"), Today);
    QCOMPARE(SettingsStore::ReadEntry(QStringLiteral("Duration")), Today);

    const QMap<QString, QString> expected{
        {modHelp::ScrambleText(QStringLiteral("Duration")), modHelp::ScrambleText(Today)}};
    QCOMPARE(SettingsFile::rawEntries(m_configDir->path()), expected);
    const QByteArray text = SettingsFile::rawText();
    QVERIFY2(text.contains("[Settings]"), text.constData());
    // Neither the plain key nor the plain value may appear in the bytes on disk; only the section
    // name is in clear text.
    QVERIFY2(!text.contains("Duration"), text.constData());
    QVERIFY2(!text.contains(Today.toLatin1()), text.constData());
}

namespace {

// What QSettings reads from the file as it stands now (from a copy, so no cache of its
// own can answer): every key with its value.
QVariantMap readWithQSettings(const QString &path, const QString &scratchFolder)
{
    // The counter gives each copy a new name, because QFile::copy will not overwrite a file and
    // would fail on a copy left by an earlier call.
    static int copies = 0;
    const QString copy = scratchFolder + QStringLiteral("/qsettings-%1.ini").arg(++copies);
    // A "?" key marks a failure, so a map comparison shows the reason instead of an empty map.
    if (!QFile::copy(path, copy))
        return {{QStringLiteral("?"), QStringLiteral("no file to copy")}};
    QSettings settings(copy, QSettings::IniFormat);
    QVariantMap all;
    for (const QString &key : settings.allKeys())
        all.insert(key, settings.value(key));
    // The status is checked after every key has been read, and a format error is folded into the
    // map, so tests that compare maps fail on it.
    if (settings.status() != QSettings::NoError)
        all.insert(QStringLiteral("?"), QStringLiteral("QSettings status %1").arg(int(settings.status())));
    return all;
}

bool writeFile(const QString &path, const QByteArray &contents)
{
    QFile file(path);
    // True only if the file opens and every byte is written; a short write counts as failure, and
    // WriteOnly truncates what was there.
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // Returns an empty array both for an empty file and for one that cannot be opened; callers do
    // not tell the two apart.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

void TestSettingsStore::store_sharesFileWithQSettings_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    // Plain texts chosen for what their scrambled form holds: the date's begins with '@'
    // and holds ';', the next needs quotes and escapes, the last needs UTF-8.
    QTest::newRow("the reminder date") << "Duration" << Today;
    QTest::newRow("quotes, backslash, comma, equals, spaces")
        << "Duration" << QStringLiteral("\x12N/\x14\x1e" "A\x12");
    QTest::newRow("control characters before hex digits") << "Duration" << QStringLiteral("\x01" "22\x02" "7");
    QTest::newRow("scrambled text that looks like a typed value")
        << "Duration" << QStringLiteral("2;`hS^[V\x1a\x1b"); // "@Invalid()"
    QTest::newRow("letters beyond ASCII") << "Duration" << QStringLiteral("Zo\u00eb \u00d8rsted");
    QTest::newRow("key holding a slash once scrambled") << "A!B" << QStringLiteral("2024-01-10");
}

// The file stays one QSettings reads and writes: what it wrote is read, and what is
// written here it reads back, with everything else in the file kept.
void TestSettingsStore::store_sharesFileWithQSettings()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    const QString path = SettingsStore::FilePath();
    // QSettings joins the group and the key with '/', so this is the name under which it must see
    // the store's entry.
    const QString scrambledKey = QStringLiteral("Settings/") + modHelp::ScrambleText(key);
    const QVariantMap others{{QStringLiteral("Other/plain"), QStringLiteral("a, b; c")},
                             {QStringLiteral("Settings/Kept"), QStringLiteral("@kept")},
                             {QStringLiteral("top"), QStringLiteral("1")}};
    // The fresh config folder has no application folder yet, so it is made before QSettings writes
    // the file there.
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));

    {
        QSettings writer(path, QSettings::IniFormat);
        for (auto it = others.cbegin(); it != others.cend(); ++it)
            writer.setValue(it.key(), it.value());
        writer.setValue(scrambledKey, modHelp::ScrambleText(value));
        writer.sync();
        // Confirms that the setup itself reached the disk, so any later mismatch is the store's
        // doing.
        QCOMPARE(writer.status(), QSettings::NoError);
    }
    // The store must find the value in whatever quoted or escaped form QSettings chose for it.
    QCOMPARE(SettingsStore::ReadEntry(key), value);

    // Replaced in place, then written into a file that did not have it.
    SettingsStore::WriteEntry(key, QStringLiteral("2001-01-01"));
    // Writes the row's value back over the other one, so the entry is replaced in place rather
    // than added.
    SettingsStore::WriteEntry(key, value);
    QVariantMap expected = others;
    expected.insert(scrambledKey, modHelp::ScrambleText(value));
    // The whole map is compared, so a lost neighbouring key and a duplicated entry both fail.
    QCOMPARE(readWithQSettings(path, m_configDir->path()), expected);

    // The file is rebuilt with the neighbouring keys but without the entry, so the next WriteEntry
    // must add it.
    QVERIFY(QFile::remove(path));
    {
        QSettings writer(path, QSettings::IniFormat);
        for (auto it = others.cbegin(); it != others.cend(); ++it)
            writer.setValue(it.key(), it.value());
        writer.sync();
    }
    SettingsStore::WriteEntry(key, value);
    QCOMPARE(readWithQSettings(path, m_configDir->path()), expected);
    QCOMPARE(SettingsStore::ReadEntry(key), value);

    // And from nothing at all.
    QVERIFY(QFile::remove(path));
    SettingsStore::WriteEntry(key, value);
    // Starting with no file, QSettings must see only the entry.
    QCOMPARE(readWithQSettings(path, m_configDir->path()), (QVariantMap{{scrambledKey, modHelp::ScrambleText(value)}}));
}

namespace {

// The reminder's entry as QSettings writes it: "Duration" holding 2024-01-07, both scrambled.
const QByteArray EntryKey = "R%U0192%U20ACo%U201Aw%7D%7C";
// A complete line with its newline, so rows can append it after other text or repeat it.
const QByteArray OldEntry = EntryKey + "=\"@@>@B;>?;>E\"\n";

} // namespace

void TestSettingsStore::store_handEditedFile_entryReadsBackAndFileDoesNotGrow_data()
{
    QTest::addColumn<QByteArray>("contents");
    // Things a person may type by hand. Read otherwise than QSettings reads them, the entry
    // written lands where it is never found again, and another is added on every start.
    QTest::newRow("open quote on the last line") << QByteArray("[Other]\nnote=\"unfinished\n");
    QTest::newRow("open quote on the section's own line") << QByteArray("[Settings] \"\nnote=1\n");
    QTest::newRow("open quote on the line before the entry")
        << (QByteArray("[Settings]\nnote=\"unfinished\n") + OldEntry);
    QTest::newRow("escaped line end (CR) on the last line") << QByteArray("[Other]\nnote=first\\\r");
    QTest::newRow("escaped line end on the line before the entry")
        << (QByteArray("[Settings]\nnote=first\\\n") + OldEntry);
    QTest::newRow("the entry's key in raw UTF-8")
        << QByteArray("[Settings]\nR\xc6\x92\xe2\x82\xac" "o\xe2\x80\x9a" "w}|=\"@@>@B;>?;>E\"\n");
    QTest::newRow("raw UTF-8 key beside the entry") << (QByteArray("[Settings]\nzo\xc3\xab=1\n") + OldEntry);
    QTest::newRow("%U escape with blanks")
        << QByteArray("[Settings]\nR%U 192%U20ACo%U201Aw%7D%7C=\"@@>@B;>?;>E\"\n");
    QTest::newRow("@String(...) value") << (QByteArray("[Settings]\n") + EntryKey + "=\"@String(@>@B;>?;>E)\"\n");
    QTest::newRow("BOM after a closing quote")
        << (QByteArray("[Settings]\n") + EntryKey + "=\"@@>@B;>?;>E\"\xef\xbb\xbf\n");
    QTest::newRow("BOM at the start, CR LF line ends")
        << (QByteArray("\xef\xbb\xbf[Settings]\r\n") + EntryKey + "=\"@@>@B;>?;>E\"\r\n");
    QTest::newRow("the entry twice") << (QByteArray("[Settings]\n") + OldEntry + OldEntry);
    // QSettings writes such a key back as "b\=x", which it then finds out of form.
    QTest::newRow("key ending in a slash") << (QByteArray("[Other]\nb/=x\n[Settings]\n") + OldEntry);
    QTest::newRow("backslash in a section name, empty key") << QByteArray("[a\\b]\n=x\n");
    QTest::newRow("comments, [General] and another section")
        << (QByteArray("; mine\n[General]\ntop=1\n[Other]\na=b ; why\n\n[Settings]\n") + OldEntry);
    // Non-Latin-1 letters in a key take six bytes each once QSettings escapes them.
    QByteArray wide = "[Other]\n";
    for (int i = 0; i < 15000; ++i)
        wide += "\xe2\x82\xac";
    QTest::newRow("keys that grow past the limit once escaped")
        << wide + "=1\n[Settings]\n" + OldEntry;
}

// Whatever the file held, the entry written is the one read, and writing it again leaves
// a file of the same size that is still small enough to be read next time.
void TestSettingsStore::store_handEditedFile_entryReadsBackAndFileDoesNotGrow()
{
    QFETCH(QByteArray, contents);
    const QString path = SettingsStore::FilePath();
    // The input must fit the limit, so any growth past it found later comes from writing.
    QVERIFY(contents.size() <= SettingsStore::MaxFileSize);
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QVERIFY(writeFile(path, contents));
    // Found where QSettings finds it, and only there.
    const QVariant found = readWithQSettings(path, m_configDir->path())
                               .value(QStringLiteral("Settings/") + modHelp::ScrambleText(QStringLiteral("Duration")));
    // The expected value is whatever QSettings finds under the scrambled key, unscrambled, or
    // empty when it finds nothing; the store must agree in every row, even where that value is not
    // the one in the raw line.
    QCOMPARE(SettingsStore::ReadEntry(QStringLiteral("Duration")),
             found.isValid() ? modHelp::UnscrambleText(found.toString()) : QString());

    SettingsStore::WriteEntry(QStringLiteral("Duration"), Today);
    QCOMPARE(SettingsStore::ReadEntry(QStringLiteral("Duration")), Today);
    // The size is taken after the first write and compared after the second; a store that appended
    // a new entry each time, instead of finding its own, would grow here.
    const qint64 firstSize = QFileInfo(path).size();
    SettingsStore::WriteEntry(QStringLiteral("Duration"), Today);
    QCOMPARE(SettingsStore::ReadEntry(QStringLiteral("Duration")), Today);
    QCOMPARE(QFileInfo(path).size(), firstSize);
    // The file must stay within MaxFileSize, or the next start would treat it as too big and
    // replace it.
    QVERIFY(firstSize <= SettingsStore::MaxFileSize);
}

void TestSettingsStore::store_damagedFile_readsEmptyAndGivesWayToTheEntry_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::newRow("section header without its bracket")
        << (QByteArray("[Other]\na=1\n[Settings\n") + OldEntry);
    QTest::newRow("line without an equals sign")
        << (QByteArray("[Other]\na=1\n[Settings]\nnot an entry\n") + OldEntry);
}

// A file QSettings finds out of form is not trusted for the entry, and writing replaces
// it by one holding only the entry.
void TestSettingsStore::store_damagedFile_readsEmptyAndGivesWayToTheEntry()
{
    QFETCH(QByteArray, contents);
    QVERIFY(QDir().mkpath(QFileInfo(SettingsStore::FilePath()).absolutePath()));
    QVERIFY(writeFile(SettingsStore::FilePath(), contents));

    // Reads empty even though a well-formed entry line sits below the damage.
    QCOMPARE(SettingsStore::ReadEntry(QStringLiteral("Duration")), QString());
    SettingsStore::WriteEntry(QStringLiteral("Duration"), Today);
    const QMap<QString, QString> expected{
        {modHelp::ScrambleText(QStringLiteral("Duration")), modHelp::ScrambleText(Today)}};
    // Only the entry is left; the [Other] section and its key are gone.
    QCOMPARE(SettingsFile::rawEntries(m_configDir->path()), expected);
}

void TestSettingsStore::store_whateverIsAtThePath_startUpGoesOnPromptly_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<bool>("written"); // today's date stored as on a first run
    QTest::newRow("empty .ini.lock beside the file") << "empty lock" << true;
    QTest::newRow("FIFO as the file") << "fifo" << true;
    QTest::newRow("FIFO as its .ini.lock") << "fifo lock" << true;
    QTest::newRow("50 MB file") << "huge" << true;
    QTest::newRow("symlink to another file") << "symlink" << true;
    QTest::newRow("folder") << "folder" << false;
    QTest::newRow("junk") << "junk" << true;
    // A boundary pair: a file of exactly MaxFileSize is read and left unchanged, while one byte
    // more makes the runner write a new file.
    QTest::newRow("64 KiB file with a recent date: read") << "64 KiB" << false;
    QTest::newRow("one byte more: too big, written anew") << "64 KiB + 1" << true;
}

// The reminder runs in a process of its own, so a store that stalls it fails here within
// seconds instead of hanging the test.
void TestSettingsStore::store_whateverIsAtThePath_startUpGoesOnPromptly()
{
    QFETCH(QString, setup);
    QFETCH(bool, written);

    // These names are where the runner's store keeps its file under the shared XDG_CONFIG_HOME, so
    // path is the file the runner reads and writes.
    const QString folder = m_configDir->filePath(QStringLiteral("quorvane"));
    const QString path = folder + QStringLiteral("/quorvane.ini");
    const QString lockPath = path + QStringLiteral(".lock");
    // Lies outside the store's folder; in the symlink case it must keep its contents after the
    // run.
    const QString target = m_configDir->filePath(QStringLiteral("elsewhere.ini"));
    QVERIFY(QDir().mkpath(folder));

    // 2024-01-07 under "Duration", both scrambled, as QSettings writes it.
    const QByteArray recentEntry = "[Settings]\nR%U0192%U20ACo%U201Aw%7D%7C=\"@@>@B;>?;>E\"\n";
    if (setup == "empty lock") {
        QVERIFY(writeFile(lockPath, {}));
    } else if (setup == "fifo") {
        // No process opens the other end of this FIFO, and a blocking open of a FIFO waits for
        // one, so a store that opens it plainly would stall.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (setup == "fifo lock") {
        QCOMPARE(::mkfifo(QFile::encodeName(lockPath).constData(), 0600), 0);
    } else if (setup == "huge") {
        QFile huge(path);
        QVERIFY(huge.open(QIODevice::WriteOnly));
        QVERIFY(huge.write(recentEntry) > 0);
        // The file is extended with zero bytes after the entry line, so the entry is still at the
        // start but the file is far over the limit.
        QVERIFY(huge.resize(50 * 1024 * 1024));
    } else if (setup == "symlink") {
        QVERIFY(writeFile(target, recentEntry));
        QVERIFY(QFile::link(target, path));
    } else if (setup == "folder") {
        QVERIFY(QDir().mkdir(path));
    } else if (setup == "junk") {
        QByteArray junk;
        for (int i = 0; i < 3000; ++i)
            junk += char((i * 131 + 7) % 256);
        QVERIFY(writeFile(path, junk));
    } else if (setup.startsWith("64 KiB")) {
        // A comment pads a store of ours to the limit.
        QByteArray contents = recentEntry + ';';
        // Worked size: the entry line, then ';', then x's, then a final newline add up to exactly
        // MaxFileSize, or one byte more; the ';' turns the padding into one comment line, so the
        // file stays readable INI.
        const qint64 size = SettingsStore::MaxFileSize + (setup.endsWith("+ 1") ? 1 : 0);
        contents += QByteArray(size - contents.size() - 1, 'x') + '\n';
        QCOMPARE(contents.size(), size);
        QVERIFY(writeFile(path, contents));
    }
    // Only regular files under 1 MiB are read beforehand; the FIFO, folder and 50 MB cases get an
    // empty array, and reading the FIFO here would block the test itself.
    const QByteArray before = QFileInfo(path).isFile() && QFileInfo(path).size() < 1024 * 1024 ? readFile(path)
                                                                                                 : QByteArray();

    QProcess runner;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_configDir->path());
    runner.setProcessEnvironment(env);
    runner.start(QStringLiteral(REMINDER_RUNNER), {Today});
    QVERIFY(runner.waitForStarted());
    // Polled for at most ten seconds, so a runner that stalls fails this check instead of blocking
    // the test.
    QTRY_VERIFY_WITH_TIMEOUT(runner.state() == QProcess::NotRunning, 10000);
    QCOMPARE(runner.exitStatus(), QProcess::NormalExit);
    QCOMPARE(runner.exitCode(), 0);
    // The runner's own report, compared after trimming its line end.
    QCOMPARE(runner.readAllStandardOutput().trimmed(), QByteArray("done 0"));

    const QFileInfo store(path);
    if (written) {
        // When written, a regular file has replaced whatever was at the path: not a symlink, under
        // 1 KiB, and holding the entry.
        QVERIFY(store.isFile() && !store.isSymLink());
        QVERIFY(store.size() < 1024);
        const QVariantMap entries = readWithQSettings(path, m_configDir->path());
        QCOMPARE(entries.value(QStringLiteral("Settings/") + modHelp::ScrambleText(QStringLiteral("Duration"))),
                 QVariant(modHelp::ScrambleText(Today)));
    } else if (setup == "folder") {
        QVERIFY(store.isDir());
    } else {
        // When nothing was written, the file must be byte for byte what it was, which covers the
        // exactly-64-KiB case that is only read.
        QCOMPARE(readFile(path), before);
    }
    if (setup == "symlink")
        QCOMPARE(readFile(target), recentEntry);
    if (setup == "empty lock")
        QVERIFY(QFileInfo(lockPath).isFile() && QFileInfo(lockPath).size() == 0);
    if (setup == "fifo lock") {
        struct stat info {};
        // lstat rather than stat, so the check sees the path itself and confirms the FIFO was not
        // replaced.
        QCOMPARE(::lstat(QFile::encodeName(lockPath).constData(), &info), 0);
        QVERIFY(S_ISFIFO(info.st_mode));
    }
}


QTEST_GUILESS_MAIN(TestSettingsStore)
#include "tst_settingsstore.moc"
