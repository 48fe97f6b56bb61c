/*
 * Tests the update reminder, which compares a stored date with today and asks about checking for
 * an update once 15 or more days separate them, in either direction. init points XDG_CONFIG_HOME
 * at a fresh folder, scripts the dialogs, fixes today at 2024-01-10 and sends http and https links
 * to PageRecorder. cleanup removes the handlers, the date hook and the scripted dialogs. Each case
 * stores a raw entry, calls CheckUpdateReminder, then checks the questions shown, the scrambled
 * entry left in the settings file and any page opened.
 */
#include "../support/settingsfile.h"
#include "report/scrambler.h"
#include "shell/dialogs.h"
#include "shell/settingsstore.h"
#include "shell/updatereminder.h"
#include "shell/weblinks.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Compared exactly against the shown dialog text, including the line break.
const QString Question = QStringLiteral("There maybe an update to this software available\n"
                                        "Do you want to check for an update?");
// The fixed today for every test, in the same ISO form that the entry is stored in.
const QString Today = QStringLiteral("2024-01-10");

} // namespace

// Stands in for the desktop's browser. It also notes the reminder entry as it stands at
// the moment a page is opened.
class PageRecorder : public QObject
{
    Q_OBJECT
public:
    // Each URL handed to the desktop, in order.
    QList<QUrl> opened;
    QStringList entryWhenOpened;
public slots:
    void open(const QUrl &url)
    {
        opened.append(url);
        // Read at call time, so a test can tell whether the entry was written before the browser
        // was asked.
        entryWhenOpened.append(SettingsStore::ReadEntry(QStringLiteral("Duration")));
    }
};

class TestUpdateReminder : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void reminder_storedDate_data();
    void reminder_storedDate();
    void reminder_afterQuestion_nextComesFifteenDaysLater();
    void reminder_unwritableStore_startsQuietlyEveryTime();

private:
    // Recreated in init, so each test starts with an empty configuration folder.
    std::unique_ptr<QTemporaryDir> m_configDir;
    PageRecorder m_recorder;
};

void TestUpdateReminder::init()
{
    m_configDir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_configDir->isValid());
    // Settings writes land in this temporary folder, which is where rawEntries reads them back.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_configDir->path()));

    Dialogs::setScripted(true);
    Dialogs::reset();
    UpdateReminder::SetTodayForTesting([] { return QDate::fromString(Today, Qt::ISODate); });
    m_recorder.opened.clear();
    m_recorder.entryWhenOpened.clear();
    // Handlers are registered by slot name, so open must stay a slot for QDesktopServices to reach
    // it.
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

void TestUpdateReminder::reminder_storedDate_data()
{
    QTest::addColumn<QString>("stored"); // null: no entry
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<QString>("storedAfter");

    // Today is 2024-01-10; the rows cross a year end on purpose.
    QTest::newRow("no entry") << QString() << true << false << Today;
    // Unreadable entries behave like no entry: no question is asked, and today is written over
    // them.
    QTest::newRow("unreadable: short date form") << QStringLiteral("1/15/2010") << true << false << Today;
    QTest::newRow("unreadable: impossible date") << QStringLiteral("2023-02-30") << true << false << Today;
    QTest::newRow("unreadable: text") << QStringLiteral("soon") << true << false << Today;
    QTest::newRow("15 days before, Yes") << QStringLiteral("2023-12-26") << true << true << Today;
    QTest::newRow("15 days before, No") << QStringLiteral("2023-12-26") << false << true << Today;
    QTest::newRow("years before, Yes") << QStringLiteral("2010-01-15") << true << true << Today;
    // The 14-day rows on either side are the last quiet ones; at 15 days the question comes, e.g.
    // from 2023-12-26 to 2024-01-10 is 15 days.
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
        SettingsFile::storeRaw(stored);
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

    // The file must hold only the scrambled key with the scrambled date, and the plain key must
    // not appear anywhere in its text.
    const QMap<QString, QString> expected{
        {modHelp::ScrambleText(QStringLiteral("Duration")), modHelp::ScrambleText(storedAfter)}};
    QCOMPARE(SettingsFile::rawEntries(m_configDir->path()), expected);
    QVERIFY(!SettingsFile::rawText().contains("Duration"));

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
    SettingsFile::storeRaw(QStringLiteral("2023-11-01"));
    Dialogs::queueAnswer(false);
    UpdateReminder::CheckUpdateReminder();
    // This check asks, because 2023-11-01 is 70 days before today, and today becomes the stored
    // date.
    QCOMPARE(Dialogs::shown().size(), 1);

    // Quiet starts write nothing, so the count runs from the day of the question.
    for (const char *day : {"2024-01-10", "2024-01-11", "2024-01-24"}) {
        // Each of these days lies within 14 days of the stored 2024-01-10, so no new question
        // appears and the entry stays.
        UpdateReminder::SetTodayForTesting([day] { return QDate::fromString(QLatin1String(day), Qt::ISODate); });
        UpdateReminder::CheckUpdateReminder();
        QVERIFY2(Dialogs::shown().size() == 1, day);
        QCOMPARE(SettingsStore::ReadEntry(QStringLiteral("Duration")), Today);
    }

    // 2024-01-25 is 15 days after the stored date, so the second question comes and replaces the
    // entry; answering No opens no page.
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
    // Neither start asks, even with a Yes queued and no entry readable; afterwards nothing has
    // been stored or opened.
    for (int start = 0; start < 2; ++start) {
        UpdateReminder::CheckUpdateReminder();
        QCOMPARE(Dialogs::shown().size(), 0);
    }
    QCOMPARE(SettingsStore::ReadEntry(QStringLiteral("Duration")), QString());
    QCOMPARE(m_recorder.opened.size(), 0);
}

QTEST_MAIN(TestUpdateReminder)
#include "tst_updatereminder.moc"
