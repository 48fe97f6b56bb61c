#pragma once

// Runs the real program in a process of its own, in a private home made for the test,
// for the tests that need the whole start-up: the guard, the store, the signals.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace RealProgram {

// True while some process holds the kernel's lock on the file. Asks with a descriptor of
// its own and gives the lock straight back when it gets it.
inline bool lockIsHeld(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

inline bool hasXvfb()
{
    return !QStandardPaths::findExecutable(QStringLiteral("xvfb-run")).isEmpty();
}

// A home, configuration, cache and runtime folder of the program's own (mode 700).
class Home
{
public:
    Home()
    {
        for (const char *name : {"home", "config", "cache", "run"}) {
            QDir().mkpath(m_dir.filePath(QLatin1String(name)));
            QFile::setPermissions(m_dir.filePath(QLatin1String(name)),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        }
    }
    bool isValid() const { return m_dir.isValid(); }
    QString path(const char *name) const { return m_dir.filePath(QLatin1String(name)); }
    QString lockPath() const { return path("run") + QStringLiteral("/quorvane.lock"); }
    QString settingsPath() const { return path("config") + QStringLiteral("/quorvane/quorvane.ini"); }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XAUTHORITY"})
            env.remove(QLatin1String(name));
        env.insert(QStringLiteral("HOME"), path("home"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), path("config"));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), path("cache"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), path("run"));
        // These tests read the exit status a user sees. In a sanitizer build the X and
        // font libraries' own allocations would turn it into a leak report; the
        // program's leaks are checked by the in-process tests.
        const QString sanitizer = env.value(QStringLiteral("ASAN_OPTIONS"));
        env.insert(QStringLiteral("ASAN_OPTIONS"),
                   sanitizer.isEmpty() ? QStringLiteral("detect_leaks=0") : sanitizer + QStringLiteral(":detect_leaks=0"));
        return env;
    }

private:
    QTemporaryDir m_dir;
};

// One run of the program, on the offscreen platform or on its own X server.
class Run
{
public:
    Run() = default;
    Run(const Run &) = delete;
    Run &operator=(const Run &) = delete;
    ~Run()
    {
        if (m_process.state() != QProcess::NotRunning) {
            if (m_pid > 0)
                ::kill(m_pid, SIGKILL);
            m_process.kill();
            m_process.waitForFinished(10000);
        }
    }

    // Starts the program; under X, also learns its display so windows can be looked for.
    bool start(const Home &home, bool underXvfb)
    {
        QProcessEnvironment env = home.environment();
        if (underXvfb) {
            m_process.setProcessEnvironment(env);
            // The shell prints what the program will run with, then becomes the program.
            m_process.start(QStringLiteral("xvfb-run"),
                            {QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-nolisten tcp -screen 0 1280x1024x24"),
                             QStringLiteral("sh"), QStringLiteral("-c"),
                             QStringLiteral("echo \"$$ $DISPLAY $XAUTHORITY\"; exec \"$0\""),
                             QStringLiteral(QUORVANE_BINARY)});
            if (!m_process.waitForStarted(10000))
                return false;
            QByteArray line;
            if (!QTest::qWaitFor([&] { return m_process.canReadLine() || m_process.state() == QProcess::NotRunning; }, 20000)
                || !m_process.canReadLine())
                return false;
            line = m_process.readLine().trimmed();
            const QList<QByteArray> parts = line.split(' ');
            if (parts.size() < 2)
                return false;
            m_pid = parts.at(0).toInt();
            m_display = QString::fromLocal8Bit(parts.at(1));
            m_xauthority = parts.size() > 2 ? QString::fromLocal8Bit(parts.at(2)) : QString();
            return m_pid > 0;
        }
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("qt.qpa.*=false"));
        return launch(env);
    }

    // Starts the program on the X server already at the display, such as ":5".
    bool startOnDisplay(const Home &home, const QString &display)
    {
        QProcessEnvironment env = home.environment();
        env.insert(QStringLiteral("DISPLAY"), display);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        return launch(env);
    }

    // Waits for a top-level window whose title matches the pattern (under X only).
    bool waitForWindow(const QString &titlePattern)
    {
        QProcess search;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), m_display);
        if (!m_xauthority.isEmpty())
            env.insert(QStringLiteral("XAUTHORITY"), m_xauthority);
        search.setProcessEnvironment(env);
        search.start(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--sync"),
                                                 QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                                                 titlePattern});
        const bool found = search.waitForFinished(20000) && search.exitCode() == 0;
        if (search.state() != QProcess::NotRunning) {
            search.kill();
            search.waitForFinished();
        }
        return found;
    }

    bool signal(int number) { return m_pid > 0 && ::kill(m_pid, number) == 0; }
    pid_t pid() const { return m_pid; }
    bool killHard() { return signal(SIGKILL) && QTest::qWaitFor([this] { return hasEnded(); }, 10000); }
    bool hasEnded() const { return m_process.state() == QProcess::NotRunning; }
    QProcess &process() { return m_process; }
    QString output() { return QString::fromLocal8Bit(m_process.readAllStandardOutput() + m_process.readAllStandardError()); }

private:
    bool launch(const QProcessEnvironment &env)
    {
        m_process.setProcessEnvironment(env);
        m_process.start(QStringLiteral(QUORVANE_BINARY), {});
        if (!m_process.waitForStarted(10000))
            return false;
        m_pid = pid_t(m_process.processId());
        return true;
    }

    QProcess m_process;
    pid_t m_pid = -1;
    QString m_display;
    QString m_xauthority;
};

} // namespace RealProgram
