#include "../support/realprogram.h"
#include "report/scrambler.h"

#include <QDate>
#include <QSettings>
#include <QTest>

#include <csignal>

// The real program, told to end by the session or the terminal, ends the normal way:
// status 0, its lock released, its settings file whole.
class TestShutdown : public QObject
{
    Q_OBJECT

private slots:
    void signal_endsProgramCleanly_data();
    void signal_endsProgramCleanly();
    void killedProgram_neverBlocksNextStart();

private:
    static QString durationKey() { return QStringLiteral("Settings/") + modHelp::ScrambleText(QStringLiteral("Duration")); }
};

namespace {

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The stored reminder date as QSettings reads it, from a copy so nothing is cached.
QString storedDate(const QString &path, const QString &scratch)
{
    const QString copy = scratch + QStringLiteral("/copy.ini");
    QFile::remove(copy);
    if (!QFile::copy(path, copy))
        return QStringLiteral("(no file)");
    QSettings settings(copy, QSettings::IniFormat);
    return modHelp::UnscrambleText(
        settings.value(QStringLiteral("Settings/") + modHelp::ScrambleText(QStringLiteral("Duration"))).toString());
}

bool hasXdotool()
{
    return !QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty();
}

} // namespace

void TestShutdown::signal_endsProgramCleanly_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::addColumn<QString>("moment"); // main window, question, notice
    QTest::addColumn<bool>("underX");
    QTest::newRow("SIGTERM, main window") << int(SIGTERM) << "main window" << false;
    QTest::newRow("SIGINT, main window") << int(SIGINT) << "main window" << false;
    QTest::newRow("SIGHUP, main window") << int(SIGHUP) << "main window" << false;
    // Offscreen there is no telling whether the question is up yet; a signal that comes
    // before it must count as no answer just the same.
    QTest::newRow("SIGTERM, update question due") << int(SIGTERM) << "question" << false;
    QTest::newRow("SIGTERM, update question on screen") << int(SIGTERM) << "question" << true;
    QTest::newRow("SIGTERM, already-running notice on screen") << int(SIGTERM) << "notice" << true;
    QTest::newRow("SIGTERM, main window on screen") << int(SIGTERM) << "main window" << true;
}

void TestShutdown::signal_endsProgramCleanly()
{
    QFETCH(int, signalNumber);
    QFETCH(QString, moment);
    QFETCH(bool, underX);
    if (underX && (!RealProgram::hasXvfb() || !hasXdotool()))
        QSKIP("needs xvfb-run and xdotool to see the program's windows");

    RealProgram::Home home;
    QVERIFY(home.isValid());
    const QString settingsPath = home.settingsPath();
    const QDate today = QDate::currentDate();

    if (moment == "question") {
        // A date three weeks old makes the program ask before its main window opens.
        QVERIFY(QDir().mkpath(QFileInfo(settingsPath).absolutePath()));
        QSettings writer(settingsPath, QSettings::IniFormat);
        writer.setValue(durationKey(), modHelp::ScrambleText(today.addDays(-21).toString(Qt::ISODate)));
        writer.sync();
        QCOMPARE(writer.status(), QSettings::NoError);
    }
    const QByteArray settingsBefore = readFile(settingsPath);

    // Another copy already running: the program shows its notice and waits for OK.
    int otherCopy = -1;
    if (moment == "notice") {
        otherCopy = ::open(QFile::encodeName(home.lockPath()).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        QVERIFY(otherCopy >= 0);
        QCOMPARE(::flock(otherCopy, LOCK_EX | LOCK_NB), 0);
    }

    RealProgram::Run run;
    QVERIFY(run.start(home, underX));
    if (underX) {
        QVERIFY2(run.waitForWindow(moment == "main window" ? QStringLiteral("^Quorvane v1\\.15$")
                                                           : QStringLiteral("^Quorvane$")),
                 qPrintable(run.output()));
    } else {
        // The signal handling is in place before the guard is taken.
        QTRY_VERIFY_WITH_TIMEOUT(RealProgram::lockIsHeld(home.lockPath()), 10000);
        if (moment == "main window")
            QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(settingsPath), 10000);
    }

    QVERIFY(run.signal(signalNumber));
    QTRY_VERIFY_WITH_TIMEOUT(run.hasEnded(), 10000);
    QVERIFY2(run.process().exitStatus() == QProcess::NormalExit, qPrintable(run.output()));
    QCOMPARE(run.process().exitCode(), 0);

    if (otherCopy >= 0) {
        ::close(otherCopy);
        QVERIFY(!QFileInfo::exists(settingsPath)); // a refused copy touches no setting
        return;
    }
    QVERIFY(!RealProgram::lockIsHeld(home.lockPath()));
    if (moment == "question") {
        // No answer: nothing written, so the question comes again next time.
        QCOMPARE(readFile(settingsPath), settingsBefore);
    } else {
        const QString stored = storedDate(settingsPath, home.path("home"));
        QVERIFY2(stored == today.toString(Qt::ISODate) || stored == today.addDays(1).toString(Qt::ISODate),
                 qPrintable(stored));
    }
}

void TestShutdown::killedProgram_neverBlocksNextStart()
{
    RealProgram::Home home;
    QVERIFY(home.isValid());
    {
        RealProgram::Run first;
        QVERIFY(first.start(home, false));
        QTRY_VERIFY_WITH_TIMEOUT(RealProgram::lockIsHeld(home.lockPath()), 10000);
        QVERIFY(first.killHard());
    }
    QVERIFY(QFileInfo::exists(home.lockPath())); // left behind, unlocked
    QVERIFY(!RealProgram::lockIsHeld(home.lockPath()));

    // The next copy takes the lock (a refused one would not) and ends normally.
    RealProgram::Run next;
    QVERIFY(next.start(home, false));
    QTRY_VERIFY_WITH_TIMEOUT(RealProgram::lockIsHeld(home.lockPath()), 10000);
    QVERIFY(next.signal(SIGTERM));
    QTRY_VERIFY_WITH_TIMEOUT(next.hasEnded(), 10000);
    QCOMPARE(next.process().exitCode(), 0);
}

QTEST_GUILESS_MAIN(TestShutdown)
#include "tst_shutdown.moc"
