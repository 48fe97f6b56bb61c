#include "report/scrambler.h"
#include "shell/dialogs.h"
#include "shell/settingsstore.h"
#include "shell/updatereminder.h"
#include "shell/weblinks.h"

#include <QCoreApplication>
#include <QDesktopServices>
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

const QString Question = QStringLiteral("There maybe an update to this software available\n"
                                        "Do you want to check for an update?");
const QString Today = QStringLiteral("2024-01-10");

} // namespace

// Stands in for the desktop's browser. It also notes the reminder entry as it stands at
// the moment a page is opened.
class PageRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
    QStringList entryWhenOpened;
public slots:
    void open(const QUrl &url)
    {
        opened.append(url);
        entryWhenOpened.append(SettingsStore::ReadEntry(QStringLiteral("Duration")));
    }
};

class TestUpdateReminder : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void store_missingEntry_readsEmpty();
    void store_entry_roundTripsAndIsStoredScrambled();

    void reminder_storedDate_data();
    void reminder_storedDate();
    void reminder_afterQuestion_nextComesFifteenDaysLater();
    void reminder_unwritableStore_startsQuietlyEveryTime();

    void store_sharesFileWithQSettings_data();
    void store_sharesFileWithQSettings();
    void store_whateverIsAtThePath_startUpGoesOnPromptly_data();
    void store_whateverIsAtThePath_startUpGoesOnPromptly();

private:
    void storeRaw(const QString &plainValue);
    // The entries of the section, read from a copy of the file so no cached state of
    // the store can answer for it.
    QMap<QString, QString> rawEntries();
    QByteArray rawText();

    std::unique_ptr<QTemporaryDir> m_configDir;
    PageRecorder m_recorder;
};

void TestUpdateReminder::init()
{
    m_configDir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_configDir->isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_configDir->path()));

    Dialogs::setScripted(true);
    Dialogs::reset();
    UpdateReminder::SetTodayForTesting([] { return QDate::fromString(Today, Qt::ISODate); });
    m_recorder.opened.clear();
    m_recorder.entryWhenOpened.clear();
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &m_recorder, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &m_recorder, "open");
}

void TestUpdateReminder::cleanup()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    UpdateReminder::SetTodayForTesting(nullptr);
    Dialogs::reset();
}

void TestUpdateReminder::storeRaw(const QString &plainValue)
{
    QSettings raw(SettingsStore::FilePath(), QSettings::IniFormat);
    raw.beginGroup(QStringLiteral("Settings"));
    raw.setValue(modHelp::ScrambleText(QStringLiteral("Duration")), modHelp::ScrambleText(plainValue));
    raw.endGroup();
    raw.sync();
    QCOMPARE(raw.status(), QSettings::NoError);
}

QMap<QString, QString> TestUpdateReminder::rawEntries()
{
    QMap<QString, QString> entries;
    const QString copy = m_configDir->filePath(QStringLiteral("copy.ini"));
    QFile::remove(copy);
    if (!QFile::copy(SettingsStore::FilePath(), copy))
        return entries;
    QSettings raw(copy, QSettings::IniFormat);
    if (raw.childGroups() != QStringList{QStringLiteral("Settings")} || !raw.childKeys().isEmpty())
        return {{QStringLiteral("?"), QStringLiteral("entries outside the Settings section")}};
    raw.beginGroup(QStringLiteral("Settings"));
    for (const QString &key : raw.childKeys())
        entries.insert(key, raw.value(key).toString());
    return entries;
}

QByteArray TestUpdateReminder::rawText()
{
    QFile file(SettingsStore::FilePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TestUpdateReminder::store_missingEntry_readsEmpty()
{
    QCOMPARE(SettingsStore::ReadEntry(QStringLiteral("Duration")), QString());
    storeRaw(QStringLiteral("2020-02-02"));
    QCOMPARE(SettingsStore::ReadEntry(QStringLiteral("Other")), QString());
}

void TestUpdateReminder::store_entry_roundTripsAndIsStoredScrambled()
{
    const QString executable = QCoreApplication::applicationName();
    QCOMPARE(SettingsStore::FilePath(),
             QDir(m_configDir->path()).filePath(executable + u'/' + executable + QStringLiteral(".ini")));

    SettingsStore::WriteEntry(QStringLiteral("Duration"), QStringLiteral("2023-12-26"));
    SettingsStore::WriteEntry(QStringLiteral("Duration"), Today);
    QCOMPARE(SettingsStore::ReadEntry(QStringLiteral("Duration")), Today);

    const QMap<QString, QString> expected{
        {modHelp::ScrambleText(QStringLiteral("Duration")), modHelp::ScrambleText(Today)}};
    QCOMPARE(rawEntries(), expected);
    const QByteArray text = rawText();
    QVERIFY2(text.contains("[Settings]"), text.constData());
    QVERIFY2(!text.contains("Duration"), text.constData());
    QVERIFY2(!text.contains(Today.toLatin1()), text.constData());
}

void TestUpdateReminder::reminder_storedDate_data()
{
    QTest::addColumn<QString>("stored"); // null: no entry
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<QString>("storedAfter");

    // Today is 2024-01-10; the rows cross a year end on purpose.
    QTest::newRow("no entry") << QString() << true << false << Today;
    QTest::newRow("unreadable: short date form") << QStringLiteral("1/15/2010") << true << false << Today;
    QTest::newRow("unreadable: impossible date") << QStringLiteral("2023-02-30") << true << false << Today;
    QTest::newRow("unreadable: text") << QStringLiteral("soon") << true << false << Today;
    QTest::newRow("15 days before, Yes") << QStringLiteral("2023-12-26") << true << true << Today;
    QTest::newRow("15 days before, No") << QStringLiteral("2023-12-26") << false << true << Today;
    QTest::newRow("years before, Yes") << QStringLiteral("2010-01-15") << true << true << Today;
    QTest::newRow("14 days before") << QStringLiteral("2023-12-27") << true << false << QStringLiteral("2023-12-27");
    QTest::newRow("today") << Today << true << false << Today;
    QTest::newRow("14 days after") << QStringLiteral("2024-01-24") << true << false << QStringLiteral("2024-01-24");
    QTest::newRow("15 days after, Yes") << QStringLiteral("2024-01-25") << true << true << Today;
    QTest::newRow("15 days after, No") << QStringLiteral("2024-01-25") << false << true << Today;
}

void TestUpdateReminder::reminder_storedDate()
{
    QFETCH(QString, stored);
    QFETCH(bool, answer);
    QFETCH(bool, asked);
    QFETCH(QString, storedAfter);

    if (!stored.isNull())
        storeRaw(stored);
    // Queued even where no question is due, so a wrong question fails a check below
    // instead of aborting the run.
    Dialogs::queueAnswer(answer);

    UpdateReminder::CheckUpdateReminder();

    const QList<Dialogs::Shown> shown = Dialogs::shown();
    if (asked) {
        QCOMPARE(shown.size(), 1);
        QVERIFY(shown.first().question);
        QCOMPARE(shown.first().icon, MessageIcon::Information);
        QCOMPARE(shown.first().text, Question);
    } else {
        QCOMPARE(shown.size(), 0);
    }

    const QMap<QString, QString> expected{
        {modHelp::ScrambleText(QStringLiteral("Duration")), modHelp::ScrambleText(storedAfter)}};
    QCOMPARE(rawEntries(), expected);
    QVERIFY(!rawText().contains("Duration"));

    if (asked && answer) {
        QCOMPARE(m_recorder.opened.size(), 1);
        QCOMPARE(m_recorder.opened.first().toString(),
                 WebLinks::ForumSite() + QStringLiteral("/quorvane/download-quorvane.html"));
        // Today was already stored when the browser was asked.
        QCOMPARE(m_recorder.entryWhenOpened.first(), Today);
    } else {
        QCOMPARE(m_recorder.opened.size(), 0);
    }
}

void TestUpdateReminder::reminder_afterQuestion_nextComesFifteenDaysLater()
{
    storeRaw(QStringLiteral("2023-11-01"));
    Dialogs::queueAnswer(false);
    UpdateReminder::CheckUpdateReminder();
    QCOMPARE(Dialogs::shown().size(), 1);

    // Quiet starts write nothing, so the count runs from the day of the question.
    for (const char *day : {"2024-01-10", "2024-01-11", "2024-01-24"}) {
        UpdateReminder::SetTodayForTesting([day] { return QDate::fromString(QLatin1String(day), Qt::ISODate); });
        UpdateReminder::CheckUpdateReminder();
        QVERIFY2(Dialogs::shown().size() == 1, day);
        QCOMPARE(SettingsStore::ReadEntry(QStringLiteral("Duration")), Today);
    }

    UpdateReminder::SetTodayForTesting([] { return QDate(2024, 1, 25); });
    Dialogs::queueAnswer(false);
    UpdateReminder::CheckUpdateReminder();
    QCOMPARE(Dialogs::shown().size(), 2);
    QCOMPARE(SettingsStore::ReadEntry(QStringLiteral("Duration")), QStringLiteral("2024-01-25"));
    QCOMPARE(m_recorder.opened.size(), 0);
}

void TestUpdateReminder::reminder_unwritableStore_startsQuietlyEveryTime()
{
    // A plain file where the program's configuration directory belongs: nothing can be
    // written there, whoever runs the test.
    QFile blocker(QFileInfo(SettingsStore::FilePath()).absolutePath());
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    Dialogs::queueAnswer(true);
    for (int start = 0; start < 2; ++start) {
        UpdateReminder::CheckUpdateReminder();
        QCOMPARE(Dialogs::shown().size(), 0);
    }
    QCOMPARE(SettingsStore::ReadEntry(QStringLiteral("Duration")), QString());
    QCOMPARE(m_recorder.opened.size(), 0);
}

namespace {

// What QSettings reads from the file as it stands now (from a copy, so no cache of its
// own can answer): every key with its value.
QVariantMap readWithQSettings(const QString &path, const QString &scratchFolder)
{
    static int copies = 0;
    const QString copy = scratchFolder + QStringLiteral("/qsettings-%1.ini").arg(++copies);
    if (!QFile::copy(path, copy))
        return {{QStringLiteral("?"), QStringLiteral("no file to copy")}};
    QSettings settings(copy, QSettings::IniFormat);
    QVariantMap all;
    for (const QString &key : settings.allKeys())
        all.insert(key, settings.value(key));
    if (settings.status() != QSettings::NoError)
        all.insert(QStringLiteral("?"), QStringLiteral("QSettings status %1").arg(int(settings.status())));
    return all;
}

bool writeFile(const QString &path, const QByteArray &contents)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

void TestUpdateReminder::store_sharesFileWithQSettings_data()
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
void TestUpdateReminder::store_sharesFileWithQSettings()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    const QString path = SettingsStore::FilePath();
    const QString scrambledKey = QStringLiteral("Settings/") + modHelp::ScrambleText(key);
    const QVariantMap others{{QStringLiteral("Other/plain"), QStringLiteral("a, b; c")},
                             {QStringLiteral("Settings/Kept"), QStringLiteral("@kept")},
                             {QStringLiteral("top"), QStringLiteral("1")}};
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));

    {
        QSettings writer(path, QSettings::IniFormat);
        for (auto it = others.cbegin(); it != others.cend(); ++it)
            writer.setValue(it.key(), it.value());
        writer.setValue(scrambledKey, modHelp::ScrambleText(value));
        writer.sync();
        QCOMPARE(writer.status(), QSettings::NoError);
    }
    QCOMPARE(SettingsStore::ReadEntry(key), value);

    // Replaced in place, then written into a file that did not have it.
    SettingsStore::WriteEntry(key, QStringLiteral("2001-01-01"));
    SettingsStore::WriteEntry(key, value);
    QVariantMap expected = others;
    expected.insert(scrambledKey, modHelp::ScrambleText(value));
    QCOMPARE(readWithQSettings(path, m_configDir->path()), expected);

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
    QCOMPARE(readWithQSettings(path, m_configDir->path()), (QVariantMap{{scrambledKey, modHelp::ScrambleText(value)}}));
}

void TestUpdateReminder::store_whateverIsAtThePath_startUpGoesOnPromptly_data()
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
    QTest::newRow("64 KiB file with a recent date: read") << "64 KiB" << false;
    QTest::newRow("one byte more: too big, written anew") << "64 KiB + 1" << true;
}

// The reminder runs in a process of its own, so a store that stalls it fails here within
// seconds instead of hanging the test.
void TestUpdateReminder::store_whateverIsAtThePath_startUpGoesOnPromptly()
{
    QFETCH(QString, setup);
    QFETCH(bool, written);

    const QString folder = m_configDir->filePath(QStringLiteral("quorvane"));
    const QString path = folder + QStringLiteral("/quorvane.ini");
    const QString lockPath = path + QStringLiteral(".lock");
    const QString target = m_configDir->filePath(QStringLiteral("elsewhere.ini"));
    QVERIFY(QDir().mkpath(folder));

    // 2024-01-07 under "Duration", both scrambled, as QSettings writes it.
    const QByteArray recentEntry = "[Settings]\nR%U0192%U20ACo%U201Aw%7D%7C=\"@@>@B;>?;>E\"\n";
    if (setup == "empty lock") {
        QVERIFY(writeFile(lockPath, {}));
    } else if (setup == "fifo") {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (setup == "fifo lock") {
        QCOMPARE(::mkfifo(QFile::encodeName(lockPath).constData(), 0600), 0);
    } else if (setup == "huge") {
        QFile huge(path);
        QVERIFY(huge.open(QIODevice::WriteOnly));
        QVERIFY(huge.write(recentEntry) > 0);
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
        const qint64 size = SettingsStore::MaxFileSize + (setup.endsWith("+ 1") ? 1 : 0);
        contents += QByteArray(size - contents.size() - 1, 'x') + '\n';
        QCOMPARE(contents.size(), size);
        QVERIFY(writeFile(path, contents));
    }
    const QByteArray before = QFileInfo(path).isFile() && QFileInfo(path).size() < 1024 * 1024 ? readFile(path)
                                                                                                 : QByteArray();

    QProcess runner;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_configDir->path());
    runner.setProcessEnvironment(env);
    runner.start(QStringLiteral(REMINDER_RUNNER), {Today});
    QVERIFY(runner.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(runner.state() == QProcess::NotRunning, 10000);
    QCOMPARE(runner.exitStatus(), QProcess::NormalExit);
    QCOMPARE(runner.exitCode(), 0);
    QCOMPARE(runner.readAllStandardOutput().trimmed(), QByteArray("done 0"));

    const QFileInfo store(path);
    if (written) {
        QVERIFY(store.isFile() && !store.isSymLink());
        QVERIFY(store.size() < 1024);
        const QVariantMap entries = readWithQSettings(path, m_configDir->path());
        QCOMPARE(entries.value(QStringLiteral("Settings/") + modHelp::ScrambleText(QStringLiteral("Duration"))),
                 QVariant(modHelp::ScrambleText(Today)));
    } else if (setup == "folder") {
        QVERIFY(store.isDir());
    } else {
        QCOMPARE(readFile(path), before);
    }
    if (setup == "symlink")
        QCOMPARE(readFile(target), recentEntry);
    if (setup == "empty lock")
        QVERIFY(QFileInfo(lockPath).isFile() && QFileInfo(lockPath).size() == 0);
    if (setup == "fifo lock") {
        struct stat info {};
        QCOMPARE(::lstat(QFile::encodeName(lockPath).constData(), &info), 0);
        QVERIFY(S_ISFIFO(info.st_mode));
    }
}

QTEST_MAIN(TestUpdateReminder)
#include "tst_updatereminder.moc"
