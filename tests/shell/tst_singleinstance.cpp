#include "shell/singleinstance.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <memory>
#include <vector>

#include <sys/types.h>

namespace {

constexpr int WaitMs = 10000;

// One copy of the guard holder, driven line by line.
class Holder
{
public:
    Holder() = default;
    Holder(const Holder &) = delete;
    Holder &operator=(const Holder &) = delete;
    // A copy still waiting is told to end; one that will not is killed.
    ~Holder()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(WaitMs)) {
            m_process.kill();
            m_process.waitForFinished(WaitMs);
        }
    }

    // Starts the copy and waits until it is about to ask the guard.
    bool start(const QString &lockPath)
    {
        m_process.start(QStringLiteral(GUARD_HOLDER), {lockPath});
        return m_process.waitForStarted(WaitMs) && readLine() == "ready";
    }

    void release() { m_process.write("go\n"); }

    // "running" or "refused"; empty if the copy said nothing in time.
    QByteArray answer() { return readLine(); }

    QByteArray ask()
    {
        release();
        return answer();
    }

    bool killHard()
    {
        ::kill(pid_t(m_process.processId()), SIGKILL);
        return m_process.waitForFinished(WaitMs) && m_process.exitStatus() == QProcess::CrashExit;
    }

    bool stop()
    {
        m_process.closeWriteChannel();
        return m_process.waitForFinished(WaitMs) && m_process.exitStatus() == QProcess::NormalExit
               && m_process.exitCode() == 0;
    }

    bool isAlive() const { return m_process.state() == QProcess::Running; }

private:
    QByteArray readLine()
    {
        const QDeadlineTimer deadline(WaitMs);
        while (!m_process.canReadLine()) {
            if (deadline.hasExpired() || !m_process.waitForReadyRead(int(deadline.remainingTime())))
                return {};
        }
        return m_process.readLine().trimmed();
    }

    QProcess m_process;
};

} // namespace

class TestSingleInstance : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void secondCopy_whileFirstRuns_isRefused();
    void nextCopy_afterFirstEnds_runs_data();
    void nextCopy_afterFirstEnds_runs();
    void simultaneousStarts_exactlyOneRuns();
    void inProcess_answersTrueWhileChildHoldsLock_thenHoldsItItself();
    void lockThatCannotBeCreated_doesNotBlockStart_data();
    void lockThatCannotBeCreated_doesNotBlockStart();
    void defaultLockPath_isInUsersRuntimeDirectory();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_lockPath;
};

void TestSingleInstance::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_lockPath = m_dir->filePath(QStringLiteral("quorvane.lock"));
}

void TestSingleInstance::secondCopy_whileFirstRuns_isRefused()
{
    Holder first;
    QVERIFY(first.start(m_lockPath));
    QCOMPARE(first.ask(), QByteArray("running"));

    Holder second;
    QVERIFY(second.start(m_lockPath));
    QCOMPARE(second.ask(), QByteArray("refused"));

    // The refusal leaves the first copy and its lock alone, and a copy that has run for
    // a long time still holds it.
    QVERIFY(first.isAlive());
    QFile lockFile(m_lockPath);
    QVERIFY(lockFile.open(QIODevice::ReadOnly));
    QVERIFY(lockFile.setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime));
    lockFile.close();
    Holder third;
    QVERIFY(third.start(m_lockPath));
    QCOMPARE(third.ask(), QByteArray("refused"));
    QVERIFY(first.stop());
}

void TestSingleInstance::nextCopy_afterFirstEnds_runs_data()
{
    QTest::addColumn<bool>("killed");
    QTest::newRow("first killed with SIGKILL") << true;
    QTest::newRow("first ended normally") << false;
}

void TestSingleInstance::nextCopy_afterFirstEnds_runs()
{
    QFETCH(bool, killed);
    Holder first;
    QVERIFY(first.start(m_lockPath));
    QCOMPARE(first.ask(), QByteArray("running"));
    if (killed) {
        QVERIFY(first.killHard());
        // The dead copy leaves its lock file behind; the next one must see past it.
        QVERIFY(QFile::exists(m_lockPath));
    } else {
        QVERIFY(first.stop());
    }

    Holder next;
    QVERIFY(next.start(m_lockPath));
    QCOMPARE(next.ask(), QByteArray("running"));
    Holder another;
    QVERIFY(another.start(m_lockPath));
    QCOMPARE(another.ask(), QByteArray("refused"));
    QVERIFY(next.stop());
}

void TestSingleInstance::simultaneousStarts_exactlyOneRuns()
{
    constexpr int Copies = 5;
    // A few rounds, each on a fresh lock file, give the race more chances to go wrong.
    for (int round = 0; round < 3; ++round) {
        const QString lockPath = m_dir->filePath(QStringLiteral("race%1.lock").arg(round));
        std::vector<std::unique_ptr<Holder>> holders;
        for (int i = 0; i < Copies; ++i) {
            holders.push_back(std::make_unique<Holder>());
            QVERIFY(holders.back()->start(lockPath));
        }
        // All copies are waiting at the guard; let them go as close together as we can.
        for (auto &holder : holders)
            holder->release();
        QByteArrayList answers;
        for (auto &holder : holders)
            answers.append(holder->answer());
        QCOMPARE(answers.count("running"), 1);
        QCOMPARE(answers.count("refused"), Copies - 1);
        for (auto &holder : holders)
            QVERIFY(holder->stop());
    }
}

void TestSingleInstance::inProcess_answersTrueWhileChildHoldsLock_thenHoldsItItself()
{
    Holder child;
    QVERIFY(child.start(m_lockPath));
    QCOMPARE(child.ask(), QByteArray("running"));
    QVERIFY(SingleInstance::AnotherCopyIsRunning(m_lockPath));
    // Asking again does not disturb the holder.
    QVERIFY(SingleInstance::AnotherCopyIsRunning(m_lockPath));
    QVERIFY(child.killHard());

    // Now this process runs and keeps the lock: its own lock is not another copy,
    // but a new child is refused.
    QVERIFY(!SingleInstance::AnotherCopyIsRunning(m_lockPath));
    QVERIFY(!SingleInstance::AnotherCopyIsRunning(m_lockPath));
    Holder late;
    QVERIFY(late.start(m_lockPath));
    QCOMPARE(late.ask(), QByteArray("refused"));
}

void TestSingleInstance::lockThatCannotBeCreated_doesNotBlockStart_data()
{
    QTest::addColumn<QString>("relativePath");
    QTest::newRow("directory missing") << QStringLiteral("missing/quorvane.lock");
    QTest::newRow("directory is a file") << QStringLiteral("plainfile/quorvane.lock");
}

void TestSingleInstance::lockThatCannotBeCreated_doesNotBlockStart()
{
    QFETCH(QString, relativePath);
    QFile plain(m_dir->filePath(QStringLiteral("plainfile")));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();

    const QString lockPath = m_dir->filePath(relativePath);
    QVERIFY(!SingleInstance::AnotherCopyIsRunning(lockPath));
    Holder child;
    QVERIFY(child.start(lockPath));
    QCOMPARE(child.ask(), QByteArray("running"));
    QVERIFY(child.stop());
}

void TestSingleInstance::defaultLockPath_isInUsersRuntimeDirectory()
{
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    const bool wasSet = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_dir->path()));
    const QString path = SingleInstance::DefaultLockPath();
    if (wasSet)
        qputenv("XDG_RUNTIME_DIR", saved);
    else
        qunsetenv("XDG_RUNTIME_DIR");

    QCOMPARE(QFileInfo(path).absolutePath(), QFileInfo(m_dir->path()).absoluteFilePath());
    QVERIFY(!QFileInfo(path).fileName().isEmpty());
}

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
