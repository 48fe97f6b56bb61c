/*
 * Tests the single-instance guard from two sides. Helper processes driven through Holder each take
 * or fail the guard and print "running" or "refused", while other cases call SingleInstance
 * functions directly in this process. Each helper prints "ready", waits until it is released with
 * "go", then answers; closing its input ends it, and a normal end gives exit code 0. init gives
 * every test a fresh temporary directory and lock path, so no lock state carries over between
 * tests. Cases that change environment variables restore them before comparing, and one
 * hostile-path row also runs the real program under xvfb-run.
 */
#include "../support/realprogram.h"
#include "shell/singleinstance.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <memory>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

// Timeout in milliseconds for every start, read and finish wait on a helper; a helper that stays
// silent makes a read return empty after 10 s rather than hang the test.
constexpr int WaitMs = 10000;

// One copy of the guard holder, driven line by line.
class Holder
{
public:
    Holder() = default;
    // Not copyable, because each Holder owns a running QProcess that its destructor ends; tests
    // keep several in vectors through unique_ptr instead.
    Holder(const Holder &) = delete;
    Holder &operator=(const Holder &) = delete;
    // A copy still waiting is told to end; one that will not is killed.
    ~Holder()
    {
        // Covers helpers the test already stopped or killed, and helpers whose start failed.
        if (m_process.state() == QProcess::NotRunning)
            return;
        // Closing stdin is the same end signal that stop() uses; kill() follows only if the helper
        // has not exited within WaitMs, and a second wait then reaps it.
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(WaitMs)) {
            m_process.kill();
            m_process.waitForFinished(WaitMs);
        }
    }

    // Starts the copy and waits until it is about to ask the guard. A wrapper (such as
    // setpriv) runs it as another user.
    bool start(const QString &lockPath, const QStringList &wrapper = {})
    {
        // Without a wrapper, the program named by GUARD_HOLDER runs directly with the lock path as
        // its only argument. With a wrapper such as {setpriv, --reuid=65534, ...}, the first entry
        // becomes the program, and the remaining entries plus helper and path become its
        // arguments.
        if (wrapper.isEmpty())
            m_process.start(QStringLiteral(GUARD_HOLDER), {lockPath});
        else
            m_process.start(wrapper.first(), wrapper.mid(1) + QStringList{QStringLiteral(GUARD_HOLDER), lockPath});
        // Succeeds only once the helper has printed "ready", so callers know it is parked before
        // the guard; any other line, or silence for WaitMs, counts as a failed start.
        return m_process.waitForStarted(WaitMs) && readLine() == "ready";
    }

    // Only unblocks the helper; the answer is read separately, so several helpers can be released
    // before any answer is read.
    void release() { m_process.write("go\n"); }

    // "running" or "refused"; empty if the copy said nothing in time.
    QByteArray answer() { return readLine(); }

    // Release and read in one step, for cases that stage no race.
    QByteArray ask()
    {
        release();
        return answer();
    }

    // Sends SIGKILL straight to the helper's pid, so it runs no cleanup of its own; returns true
    // only when it then ends with CrashExit within WaitMs.
    bool killHard()
    {
        ::kill(pid_t(m_process.processId()), SIGKILL);
        return m_process.waitForFinished(WaitMs) && m_process.exitStatus() == QProcess::CrashExit;
    }

    // Ends a helper by closing its stdin; returns true only for a normal exit with code 0 within
    // WaitMs, so a helper that crashed or reported failure fails the test.
    bool stop()
    {
        m_process.closeWriteChannel();
        return m_process.waitForFinished(WaitMs) && m_process.exitStatus() == QProcess::NormalExit
               && m_process.exitCode() == 0;
    }

    bool isAlive() const { return m_process.state() == QProcess::Running; }

private:
    // Waits for a whole line under one deadline shared by all waitForReadyRead calls, so output
    // arriving in pieces cannot stretch the total past WaitMs. Returns the line trimmed, or empty
    // on timeout or when no more output comes.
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

// Each slot is one Qt Test case; a slot ending in _data supplies the rows for the slot of the same
// name without that suffix.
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
    void lockFileReplacedBeforeLocking_locksTheFileNowAtThePath();
    void lockThatCannotBeCreated_doesNotBlockStart_data();
    void lockThatCannotBeCreated_doesNotBlockStart();
    void defaultLockPath_isInUsersRuntimeDirectory();
    void hostileLockPath_guardIsTakenByExactlyOne_data();
    void hostileLockPath_guardIsTakenByExactlyOne();
    void lockPathIn_usesOnlyPrivateFolders_data();
    void lockPathIn_usesOnlyPrivateFolders();
    void currentPlaces_cacheHomeFollowsEnvironment_data();
    void currentPlaces_cacheHomeFollowsEnvironment();

private:
    // Recreated in init before every test, which removes the previous directory together with
    // anything left in it, such as lock files, FIFOs and symlinks.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Default lock path for a case, inside m_dir; nothing exists there until a test or the guard
    // creates it.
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
    // The lock file is back-dated by a day, so the third copy meets an old file; its refusal shows
    // that the file's age does not make the guard treat the holder as gone.
    QFile lockFile(m_lockPath);
    QVERIFY(lockFile.open(QIODevice::ReadOnly));
    QVERIFY(lockFile.setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime));
    lockFile.close();
    Holder third;
    QVERIFY(third.start(m_lockPath));
    QCOMPARE(third.ask(), QByteArray("refused"));
    // Stopped explicitly so that an abnormal exit of the lock holder fails the test; the refused
    // helpers are left to the Holder destructor.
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
        // SIGKILL leaves the helper no chance to clean up, so the next copy can run only if the
        // lock ends with the process rather than depending on the file being removed.
        QVERIFY(first.killHard());
        // The dead copy leaves its lock file behind; the next one must see past it.
        QVERIFY(QFile::exists(m_lockPath));
    } else {
        QVERIFY(first.stop());
    }

    Holder next;
    QVERIFY(next.start(m_lockPath));
    QCOMPARE(next.ask(), QByteArray("running"));
    // A further copy must be refused, which shows the new holder really took the lock instead of
    // the guard letting everyone through.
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
        // Each round uses its own file, so a lock left from the previous round cannot decide the
        // outcome.
        const QString lockPath = m_dir->filePath(QStringLiteral("race%1.lock").arg(round));
        std::vector<std::unique_ptr<Holder>> holders;
        for (int i = 0; i < Copies; ++i) {
            holders.push_back(std::make_unique<Holder>());
            QVERIFY(holders.back()->start(lockPath));
        }
        // All copies are waiting at the guard; let them go as close together as we can.
        for (auto &holder : holders)
            holder->release();
        // Answers are read only after every helper was released; reading one answer per release
        // would serialise the copies and remove the race.
        QByteArrayList answers;
        for (auto &holder : holders)
            answers.append(holder->answer());
        // Exactly one winner and Copies - 1 refusals, e.g. 1 and 4 with five copies; an empty
        // answer from a silent helper counts toward neither, so a count fails.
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
    // True while the child holds the lock; the second call shows that asking does not take or
    // break the child's lock.
    QVERIFY(SingleInstance::AnotherCopyIsRunning(m_lockPath));
    // Asking again does not disturb the holder.
    QVERIFY(SingleInstance::AnotherCopyIsRunning(m_lockPath));
    QVERIFY(child.killHard());

    // Now this process runs and keeps the lock: its own lock is not another copy,
    // but a new child is refused.
    QVERIFY(!SingleInstance::AnotherCopyIsRunning(m_lockPath));
    QVERIFY(!SingleInstance::AnotherCopyIsRunning(m_lockPath));
    // This process keeps the lock, but it sits in this test's m_dir, which init replaces, so later
    // tests use paths it does not cover.
    Holder late;
    QVERIFY(late.start(m_lockPath));
    QCOMPARE(late.ask(), QByteArray("refused"));
}

void TestSingleInstance::lockFileReplacedBeforeLocking_locksTheFileNowAtThePath()
{
    // The file this process opened can be removed and another made at the path before
    // the lock is taken; a lock on the removed file would keep nobody out.
    bool asked = false;
    bool replaced = false;
    // The hook runs between the guard opening the file and locking it. std::exchange lets it act
    // only on the first call, so any later call leaves the path as it is.
    SingleInstance::SetBetweenOpenAndLockForTesting([&] {
        if (std::exchange(asked, true))
            return;
        const QString fresh = m_lockPath + QStringLiteral(".new");
        QFile file(fresh);
        if (file.open(QIODevice::WriteOnly))
            file.close();
        // rename over the existing path swaps in the empty .new file atomically, so the descriptor
        // the guard already opened now refers to a file no longer reachable by that name.
        replaced = ::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(m_lockPath).constData()) == 0;
    });
    // Clears the hook when the test ends, even after a failed QVERIFY, so later calls to
    // AnotherCopyIsRunning run unhooked.
    const auto unhook = qScopeGuard([] { SingleInstance::SetBetweenOpenAndLockForTesting({}); });

    QVERIFY(!SingleInstance::AnotherCopyIsRunning(m_lockPath));
    QVERIFY(replaced);
    // Checked from outside, given only the path, so the test passes only if the lock is on the
    // file that is now at the path.
    QVERIFY(RealProgram::lockIsHeld(m_lockPath));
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
    // plainfile is made for every row, so in the "directory is a file" row the lock's parent is an
    // ordinary file and cannot become a directory.
    QFile plain(m_dir->filePath(QStringLiteral("plainfile")));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();

    const QString lockPath = m_dir->filePath(relativePath);
    // When the lock cannot be made, both the in-process call and the helper report that no other
    // copy runs, so start-up goes on unguarded instead of failing.
    QVERIFY(!SingleInstance::AnotherCopyIsRunning(lockPath));
    Holder child;
    QVERIFY(child.start(lockPath));
    QCOMPARE(child.ask(), QByteArray("running"));
    QVERIFY(child.stop());
}

void TestSingleInstance::defaultLockPath_isInUsersRuntimeDirectory()
{
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    // Both the value and whether the variable was set are kept, because a variable that is set but
    // empty is restored differently from an unset one.
    const bool wasSet = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_dir->path()));
    const QString path = SingleInstance::DefaultLockPath();
    // Restored before the checks, so a failing comparison cannot leave the variable pointing at
    // the temporary directory.
    if (wasSet)
        qputenv("XDG_RUNTIME_DIR", saved);
    else
        qunsetenv("XDG_RUNTIME_DIR");

    // The returned path's folder must be exactly the runtime directory that was set, compared as
    // absolute paths; the file name only has to be non-empty.
    QCOMPARE(QFileInfo(path).absolutePath(), QFileInfo(m_dir->path()).absoluteFilePath());
    QVERIFY(!QFileInfo(path).fileName().isEmpty());
}

namespace {

// Used as both uid and gid for chown, and must match the numbers in the setpriv arguments below so
// the helper runs as the owner of those files.
constexpr uid_t Nobody = 65534;

// Returns true only when the file opened and every byte was written; an existing file is
// truncated, and empty contents still create the file.
bool makeFile(const QString &path, const QByteArray &contents)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
}

// Puts the named variables back as they were when it goes.
class SavedEnvironment
{
public:
    // Records, for each name, whether it was set and its value at construction; only the name
    // pointers are kept, so the strings must outlive the object.
    explicit SavedEnvironment(std::initializer_list<const char *> names)
    {
        for (const char *name : names)
            m_saved.append({name, qEnvironmentVariableIsSet(name), qgetenv(name)});
    }
    ~SavedEnvironment()
    {
        // Names that were unset are removed again rather than set to empty, so the environment
        // matches its earlier state.
        for (const Saved &saved : std::as_const(m_saved)) {
            if (saved.wasSet)
                qputenv(saved.name, saved.value);
            else
                qunsetenv(saved.name);
        }
    }

private:
    struct Saved
    {
        const char *name;
        bool wasSet;
        QByteArray value;
    };
    QList<Saved> m_saved;
};

// Returns empty when the file cannot be opened, which differs from "keep me" and so fails the
// comparison.
QByteArray fileContents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

void TestSingleInstance::hostileLockPath_guardIsTakenByExactlyOne_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("realProgram");
    QTest::newRow("empty file") << "empty" << false;
    QTest::newRow("junk bytes") << "junk" << false;
    QTest::newRow("empty directory") << "directory" << false;
    QTest::newRow("dangling symlink") << "dangling" << false;
    QTest::newRow("FIFO") << "fifo" << false;
    QTest::newRow("read-only file left by a copy, unprivileged user") << "readonly" << false;
    QTest::newRow("symlink to a device") << "device" << false;
    QTest::newRow("symlink to a file of the user's") << "symlink" << false;
    QTest::newRow("another user's file") << "foreign" << false;
    // This row starts the real program before the helpers, so every helper is expected to be
    // refused.
    QTest::newRow("FIFO, the real program under xvfb-run") << "fifo" << true;
}

// Whatever was left at the lock path, the guard is taken and exactly one copy runs.
void TestSingleInstance::hostileLockPath_guardIsTakenByExactlyOne()
{
    QFETCH(QString, entry);
    QFETCH(bool, realProgram);

    std::unique_ptr<RealProgram::Home> home;
    QString lockPath = m_lockPath;
    // The real program uses its own home and lock path from RealProgram::Home, so the hostile
    // entry is made there instead of in m_dir.
    if (realProgram) {
        if (!RealProgram::hasXvfb())
            QSKIP("xvfb-run is not installed; the test command installs the xvfb package");
        home = std::make_unique<RealProgram::Home>();
        QVERIFY(home->isValid());
        lockPath = home->lockPath();
    }
    // Native encoding for the POSIX calls below: mkfifo, chmod and chown.
    const QByteArray encoded = QFile::encodeName(lockPath);
    const QString target = m_dir->filePath(QStringLiteral("precious.txt"));
    QStringList wrapper;

    if (entry == "empty") {
        QVERIFY(makeFile(lockPath, {}));
    } else if (entry == "junk") {
        QByteArray junk;
        // 4096 bytes of the pattern (i*37)%256, so the file holds arbitrary non-text content.
        for (int i = 0; i < 4096; ++i)
            junk += char((i * 37) % 256);
        QVERIFY(makeFile(lockPath, junk));
    } else if (entry == "directory") {
        QVERIFY(QDir().mkdir(lockPath));
    } else if (entry == "dangling") {
        // The link points at a path that is never created.
        QVERIFY(QFile::link(m_dir->filePath(QStringLiteral("gone")), lockPath));
    } else if (entry == "fifo") {
        // Opening a FIFO can block until there is a peer, which is why start-up must not wait on
        // it.
        QCOMPARE(::mkfifo(encoded.constData(), 0600), 0);
    } else if (entry == "device") {
        // Following this link would reach a device rather than a regular file.
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), lockPath));
    } else if (entry == "symlink") {
        // The target's contents are compared afterwards to show that nothing was written through
        // the link.
        QVERIFY(makeFile(target, "keep me"));
        QVERIFY(QFile::link(target, lockPath));
    } else if (entry == "readonly") {
        // A copy started under umask 0222 and killed leaves its lock file read-only.
        // The superuser ignores file modes, so run as an ordinary user then.
        QVERIFY(makeFile(lockPath, {}));
        // Mode 0400 gives only the owner read access, so an ordinary user cannot open the file for
        // writing.
        QCOMPARE(::chmod(encoded.constData(), 0400), 0);
        if (::getuid() == 0) {
            if (QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
                QSKIP("needs setpriv to run as an unprivileged user; file modes do not bind the superuser");
            // The folder and the file are both given to 65534, so the helper running as that user
            // owns both, like an ordinary user's own leftover file.
            QCOMPARE(::chown(QFile::encodeName(m_dir->path()).constData(), Nobody, Nobody), 0);
            QCOMPARE(::chown(encoded.constData(), Nobody, Nobody), 0);
            wrapper = QStringList{QStringLiteral("setpriv"), QStringLiteral("--reuid=65534"),
                                  QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups")};
            // A throwaway start checks that setpriv can run the helper as that user; its
            // destructor ends it when this block closes.
            Holder probe;
            if (!probe.start(lockPath, wrapper))
                QSKIP("the unprivileged user cannot run the test's helper on this machine");
        }
    } else if (entry == "foreign") {
        if (::getuid() != 0)
            QSKIP("only the superuser can leave a file owned by another user here");
        QVERIFY(makeFile(lockPath, {}));
        // Only root can give the file to another user, hence the skip above for anyone else.
        QCOMPARE(::chown(encoded.constData(), Nobody, Nobody), 0);
    }

    constexpr int Copies = 3;
    std::unique_ptr<RealProgram::Run> program;
    std::vector<std::unique_ptr<Holder>> holders;
    if (realProgram) {
        program = std::make_unique<RealProgram::Run>();
        // Started before any helper, so that the real program is the one that takes the guard.
        QVERIFY(program->start(*home, true));
        // Start-up went past the guard instead of hanging on the FIFO.
        QTRY_VERIFY_WITH_TIMEOUT(RealProgram::lockIsHeld(lockPath), 20000);
    }
    for (int i = 0; i < Copies; ++i) {
        holders.push_back(std::make_unique<Holder>());
        // All helpers share the wrapper, so in the read-only row under root they all run as the
        // unprivileged user.
        QVERIFY(holders.back()->start(lockPath, wrapper));
    }
    for (auto &holder : holders)
        holder->release();
    QByteArrayList answers;
    for (auto &holder : holders)
        answers.append(holder->answer());
    // With the real program holding the lock, none of the three helpers runs; otherwise exactly
    // one wins, giving 1 running and 2 refused.
    QCOMPARE(answers.count("running"), realProgram ? 0 : 1);
    QCOMPARE(answers.count("refused"), realProgram ? Copies : Copies - 1);

    QVERIFY(RealProgram::lockIsHeld(lockPath));
    const QFileInfo lockFile(lockPath);
    // Whatever stood at the path, it must now be a regular file and not a symlink, directory or
    // FIFO.
    QVERIFY(lockFile.isFile() && !lockFile.isSymLink());
    if (entry == "symlink")
        QCOMPARE(fileContents(target), QByteArray("keep me"));

    // stop() demands exit code 0 from every helper, including the refused ones.
    for (auto &holder : holders)
        QVERIFY(holder->stop());
    if (realProgram) {
        // SIGTERM must lead to a normal exit with code 0 within 10 s, not a crash exit.
        QVERIFY(program->signal(SIGTERM));
        QTRY_VERIFY_WITH_TIMEOUT(program->hasEnded(), 10000);
        QCOMPARE(program->process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(program->process().exitCode(), 0);
    }
    // Once every holder has ended, nothing may still hold the lock.
    QVERIFY(!RealProgram::lockIsHeld(lockPath));
}

void TestSingleInstance::lockPathIn_usesOnlyPrivateFolders_data()
{
    QTest::addColumn<QString>("runtime");  // private, open, symlink, file, unset
    QTest::addColumn<QString>("perUser");  // private, open, missing
    QTest::addColumn<QString>("cache");    // absent, open, file
    QTest::addColumn<QString>("expected"); // runtime, perUser, cache, none

    // Rows follow the fallback order: the runtime folder if private, then the per-user runtime
    // folder, then a subfolder of the cache home, and no path at all when the cache home is a
    // file.
    QTest::newRow("runtime folder private") << "private" << "private" << "absent" << "runtime";
    QTest::newRow("runtime folder open to others") << "open" << "private" << "absent" << "perUser";
    QTest::newRow("runtime folder through a symlink") << "symlink" << "private" << "absent" << "perUser";
    QTest::newRow("runtime path is a file") << "file" << "private" << "absent" << "perUser";
    QTest::newRow("runtime folder unset") << "unset" << "private" << "absent" << "perUser";
    QTest::newRow("no runtime folder: private cache folder made") << "unset" << "missing" << "absent" << "cache";
    QTest::newRow("both runtime folders open") << "open" << "open" << "absent" << "cache";
    QTest::newRow("cache folder open to others is closed") << "open" << "missing" << "open" << "cache";
    QTest::newRow("nothing usable: start unguarded") << "unset" << "missing" << "file" << "none";
}

void TestSingleInstance::lockPathIn_usesOnlyPrivateFolders()
{
    QFETCH(QString, runtime);
    QFETCH(QString, perUser);
    QFETCH(QString, cache);
    QFETCH(QString, expected);

    // Prepares the named folder in m_dir by kind. private gets mode 0700; open also grants others
    // read, execute and write; symlink is a link to a private "-real" folder; file is a plain
    // file; missing creates nothing. unset returns an empty path.
    const auto folder = [this](const QString &name, const QString &kind) {
        const QString path = m_dir->filePath(name);
        if (kind == "private" || kind == "open") {
            QDir().mkpath(path);
            QFile::setPermissions(path, kind == "private" ? QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                                | QFileDevice::ExeOwner
                                                          : QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                                | QFileDevice::ExeOwner | QFileDevice::ReadOther
                                                                | QFileDevice::ExeOther | QFileDevice::WriteOther);
        } else if (kind == "symlink") {
            const QString real = path + QStringLiteral("-real");
            QDir().mkpath(real);
            QFile::setPermissions(real, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            QFile::link(real, path);
        } else if (kind == "file") {
            makeFile(path, "not a folder");
        }
        return kind == "unset" ? QString() : path;
    };

    SingleInstance::Places places;
    places.runtimeDir = folder(QStringLiteral("runtime"), runtime);
    places.perUserRuntimeDir = folder(QStringLiteral("peruser"), perUser);
    const QString cacheHome = m_dir->filePath(QStringLiteral("cachehome"));
    if (cache == "file") {
        QVERIFY(makeFile(cacheHome, "not a folder"));
    } else if (cache == "open") {
        QVERIFY(QDir().mkpath(cacheHome + QStringLiteral("/quorvane")));
        // The subfolder gets write for others on top of the cache home's modes; the row expects
        // LockPathIn to close it back to 0700.
        QVERIFY(QFile::setPermissions(cacheHome + QStringLiteral("/quorvane"),
                                      QFile::permissions(cacheHome) | QFileDevice::WriteOther));
    }
    // cacheHome is set in every row; for absent neither it nor its subfolder exists, so LockPathIn
    // has to create them.
    places.cacheHome = cacheHome;

    const QString path = SingleInstance::LockPathIn(places);

    if (expected == "none") {
        QCOMPARE(path, QString());
        return;
    }
    const QString expectedFolder = expected == "runtime" ? m_dir->filePath(QStringLiteral("runtime"))
                                   : expected == "perUser" ? m_dir->filePath(QStringLiteral("peruser"))
                                                           : cacheHome + QStringLiteral("/quorvane");
    // The lock's parent must be exactly the expected folder, e.g. m_dir/peruser when the runtime
    // folder is open to others.
    QCOMPARE(QFileInfo(path).absolutePath(), expectedFolder);
    struct stat info {};
    // lstat rather than stat, so a folder reached through a symlink is seen as a link and fails
    // S_ISDIR; the mode must be exactly 0700 and the owner the current user.
    QCOMPARE(::lstat(QFile::encodeName(expectedFolder).constData(), &info), 0);
    QVERIFY(S_ISDIR(info.st_mode));
    QCOMPARE(info.st_mode & 0777, mode_t(0700));
    QCOMPARE(info.st_uid, ::getuid());

    // And the guard works there.
    Holder first;
    QVERIFY(first.start(path));
    QCOMPARE(first.ask(), QByteArray("running"));
    Holder second;
    QVERIFY(second.start(path));
    QCOMPARE(second.ask(), QByteArray("refused"));
    QVERIFY(first.stop());
}

void TestSingleInstance::currentPlaces_cacheHomeFollowsEnvironment_data()
{
    QTest::addColumn<QByteArray>("xdgCacheHome"); // null: unset
    QTest::addColumn<QString>("expected");        // relative to HOME when it starts with "~"
    QTest::newRow("XDG_CACHE_HOME absolute") << QByteArray("/srv/cache") << "/srv/cache";
    // A relative XDG_CACHE_HOME falls back to HOME/.cache, just as an unset one does.
    QTest::newRow("XDG_CACHE_HOME relative is ignored") << QByteArray("cache") << "~/.cache";
    QTest::newRow("XDG_CACHE_HOME unset") << QByteArray() << "~/.cache";
}

void TestSingleInstance::currentPlaces_cacheHomeFollowsEnvironment()
{
    QFETCH(QByteArray, xdgCacheHome);
    QFETCH(QString, expected);

    SingleInstance::Places places;
    {
        // Restores all three variables when this block closes, before any comparison, so a failure
        // leaves the environment as it was.
        const SavedEnvironment saved({"HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"});
        qputenv("HOME", QFile::encodeName(m_dir->path()));
        qputenv("XDG_RUNTIME_DIR", "/somewhere/run");
        if (xdgCacheHome.isNull())
            qunsetenv("XDG_CACHE_HOME");
        else
            qputenv("XDG_CACHE_HOME", xdgCacheHome);
        // Places are read while the changed environment is in force; only this copy is compared
        // after the environment is restored.
        places = SingleInstance::CurrentPlaces();
    }

    if (expected.startsWith(u'~'))
        expected = m_dir->path() + expected.mid(1);
    QCOMPARE(places.cacheHome, expected);
    QCOMPARE(places.runtimeDir, QStringLiteral("/somewhere/run"));
    // The per-user runtime folder comes from the current uid, not from XDG_RUNTIME_DIR, e.g.
    // /run/user/1000 for uid 1000.
    QCOMPARE(places.perUserRuntimeDir, QStringLiteral("/run/user/") + QString::number(::getuid()));
}

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
