#include "../support/realprogram.h"
#include "report/scrambler.h"

#include <QDate>
#include <QSettings>
#include <QTest>

#include <csignal>

#include <sys/prctl.h>

// The real program, told to end by the session or the terminal, ends the normal way:
// status 0, its lock released, its settings file whole.
class TestShutdown : public QObject
{
    Q_OBJECT

private slots:
    void signal_endsProgramCleanly_data();
    void signal_endsProgramCleanly();
    void killedProgram_neverBlocksNextStart();
    void stuckStartUp_signalAfterPatience_endsIt();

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

// An X server that takes connections and never answers them: stopped once it listens.
// It is killed when this goes, and by the kernel should the test itself die first.
class SilentXServer
{
public:
    ~SilentXServer()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        const pid_t pid = pid_t(m_process.processId());
        ::kill(pid, SIGCONT);
        ::kill(pid, SIGKILL);
        m_process.waitForFinished(10000);
    }

    // The display, such as ":3", or empty when the server did not come up.
    QString start()
    {
        m_process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
        m_process.setStandardErrorFile(QProcess::nullDevice());
        // The server picks a free display and writes its number once it listens.
        m_process.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                                 QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        if (!m_process.waitForStarted(10000)
            || !QTest::qWaitFor([this] { return m_process.canReadLine() || m_process.state() == QProcess::NotRunning; },
                                20000)
            || !m_process.canReadLine())
            return {};
        bool ok = false;
        const int number = m_process.readLine().trimmed().toInt(&ok);
        if (!ok || ::kill(pid_t(m_process.processId()), SIGSTOP) != 0)
            return {};
        return QStringLiteral(":%1").arg(number);
    }

private:
    QProcess m_process;
};

// True once the process has a handler of its own for the signal.
bool catchesSignal(pid_t pid, int number)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &line : status.read(64 * 1024).split('\n')) {
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (number - 1)) & 1;
    }
    return false;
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

// A start-up stuck before any event loop (here on a display that never answers) cannot
// act on a signal; one that comes after the first has waited its patience ends it.
void TestShutdown::stuckStartUp_signalAfterPatience_endsIt()
{
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
        QSKIP("needs Xvfb for a display that never answers");
    RealProgram::Home home;
    QVERIFY(home.isValid());
    SilentXServer server;
    const QString display = server.start();
    QVERIFY(!display.isEmpty());

    RealProgram::Run run;
    QVERIFY(run.startOnDisplay(home, display));
    // A signal before the program handles it would end it by default and prove nothing.
    QTRY_VERIFY_WITH_TIMEOUT(catchesSignal(run.pid(), SIGTERM) || run.hasEnded(), 10000);
    QVERIFY2(!run.hasEnded(), qPrintable(run.output()));

    // The first signal waits for an event loop that never comes; the next, more than the
    // three seconds' patience later, ends the program where it stands.
    QVERIFY(run.signal(SIGTERM));
    QVERIFY2(!QTest::qWaitFor([&run] { return run.hasEnded(); }, 3500), qPrintable(run.output()));
    QVERIFY(run.signal(SIGTERM));
    QTRY_VERIFY_WITH_TIMEOUT(run.hasEnded(), 10000);
}

QTEST_GUILESS_MAIN(TestShutdown)
#include "tst_shutdown.moc"
