/*
 * Tests the command line two ways: directly through CommandLine::Parse on byte argument lists, and
 * by starting the built program, or the start-up runner through sh, as a child process with a
 * private temporary home. init() gives every test a fresh temporary folder whose "run" subfolder
 * is the runtime directory where the program's lock file appears, and cleanup() kills any program
 * still held in m_running before that folder is removed. environment() strips every display
 * variable, so only the platform the test chooses, in the environment or by -platform, lets a
 * window open. Process tests judge the exit code, both output streams exactly or by prefix, and
 * whether the lock file came to exist.
 */
#include "report/savedreading.h"
#include "shell/commandline.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <unistd.h>

// The command line, parsed on its own and through the real program in its own process.
class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void parse_data();
    void parse();
    void process_answersAndRefusals_data();
    void process_answersAndRefusals();
    void process_oneReadingWithQtOptions_startsTheProgram_data();
    void process_oneReadingWithQtOptions_startsTheProgram();
    void process_fileHandedOver_opensItsBytes_data();
    void process_fileHandedOver_opensItsBytes();

private:
    QProcessEnvironment environment(bool platformInEnvironment) const;
    QString lockPath() const { return m_dir->filePath(QStringLiteral("run/quorvane.lock")); }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QProcess> m_running;
};

void TestCommandLine::init()
{
    // A new folder for each test row, so a lock file or settings left by one row cannot refuse or
    // change the next.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("run")));
    // Owner-only permissions on the folder that becomes XDG_RUNTIME_DIR; Qt warns on standard
    // error about a runtime directory with looser permissions, and that warning would break the
    // exact standard-error comparisons.
    QVERIFY(QFile::setPermissions(m_dir->filePath(QStringLiteral("run")),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
}

void TestCommandLine::cleanup()
{
    // The running program is killed before the folder goes, since it holds the lock file inside
    // it; the wait lets it exit before the files are removed.
    if (m_running) {
        m_running->kill();
        m_running->waitForFinished(10000);
        m_running.reset();
    }
    m_dir.reset();
}

// Builds the child's environment from the test's own, minus DISPLAY, WAYLAND_DISPLAY and
// QT_QPA_PLATFORM. With platformInEnvironment false the child has no way to open a window, so a
// row that still exits normally proves its answer came before any GUI was needed. HOME and the XDG
// folders point into the temporary folder, and qt.qpa logging is silenced so platform chatter
// cannot reach standard error.
QProcessEnvironment TestCommandLine::environment(bool platformInEnvironment) const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QLatin1String(name));
    if (platformInEnvironment)
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), m_dir->path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir->filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir->filePath(QStringLiteral("run")));
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("qt.qpa.*=false"));
    return env;
}

void TestCommandLine::parse_data()
{
    // The arguments as Qt leaves them, the program's name first.
    QTest::addColumn<QByteArrayList>("arguments");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QByteArray>("file"); // "<none>" when no file is named

    // Prepends the program's name, as Qt's argument list always starts with it.
    const auto args = [](std::initializer_list<const char *> list) {
        QByteArrayList arguments{"quorvane"};
        for (const char *argument : list)
            arguments.append(QByteArray(argument));
        return arguments;
    };
    QTest::newRow("nothing") << args({}) << true << QByteArray("<none>");
    QTest::newRow("one file") << args({"/home/a/ann.qvr"}) << true << QByteArray("/home/a/ann.qvr");
    QTest::newRow("relative file") << args({"ann.qvr"}) << true << QByteArray("ann.qvr");
    // An empty argument is kept as a file name, not skipped.
    QTest::newRow("empty name is still a file") << args({""}) << true << QByteArray("");
    QTest::newRow("lone dash is a file") << args({"-"}) << true << QByteArray("-");
    QTest::newRow("dash file after --") << args({"--", "-a.qvr"}) << true << QByteArray("-a.qvr");
    // "--" on its own only ends the options and names no file, so the request is valid with no
    // file.
    QTest::newRow("-- alone") << args({"--"}) << true << QByteArray("<none>");
    QTest::newRow("two files") << args({"a.qvr", "b.qvr"}) << false << QByteArray("<none>");
    QTest::newRow("two files after --") << args({"--", "a.qvr", "b.qvr"}) << false << QByteArray("<none>");
    QTest::newRow("unknown long option") << args({"--open", "a.qvr"}) << false << QByteArray("<none>");
    QTest::newRow("unknown short option") << args({"-x"}) << false << QByteArray("<none>");
    // Options are refused after a file as well as before it.
    QTest::newRow("option after file") << args({"a.qvr", "--bogus"}) << false << QByteArray("<none>");
    // File names are bytes: one that is not UTF-8 comes through unchanged.
    QTest::newRow("name not UTF-8") << args({"/tmp/caf\xE9.qvr"}) << true << QByteArray("/tmp/caf\xE9.qvr");

    // A colon alone makes no address.
    QTest::newRow("colon in a name") << args({"notes:2024.qvr"}) << true << QByteArray("notes:2024.qvr");
    QTest::newRow("file: without //") << args({"file:ann.qvr"}) << true << QByteArray("file:ann.qvr");
    QTest::newRow("digit before ://") << args({"2024://a.qvr"}) << true << QByteArray("2024://a.qvr");

    // A file:// address names a local file, its escapes decoded into bytes.
    QTest::newRow("file address") << args({"file:///home/a/ann.qvr"}) << true << QByteArray("/home/a/ann.qvr");
    QTest::newRow("localhost address") << args({"file://localhost/home/a/ann.qvr"}) << true
                                       << QByteArray("/home/a/ann.qvr");
    QTest::newRow("LocalHost address") << args({"file://LocalHost/a.qvr"}) << true << QByteArray("/a.qvr");
    QTest::newRow("escaped byte not UTF-8") << args({"file:///tmp/caf%E9%20x.qvr"}) << true
                                            << QByteArray("/tmp/caf\xE9 x.qvr");
    QTest::newRow("escaped UTF-8") << args({"file:///tmp/Zo%c3%ab.qvr"}) << true << QByteArray("/tmp/Zo\xC3\xAB.qvr");
    QTest::newRow("escaped # and ?") << args({"file:///tmp/a%23b%3F.qvr"}) << true << QByteArray("/tmp/a#b?.qvr");
    QTest::newRow("fragment left off") << args({"file:///tmp/a.qvr#top"}) << true << QByteArray("/tmp/a.qvr");
    QTest::newRow("query left off") << args({"file:///tmp/a.qvr?x=1"}) << true << QByteArray("/tmp/a.qvr");
    QTest::newRow("file address after --") << args({"--", "file:///a.qvr"}) << true << QByteArray("/a.qvr");
    // A file address counts as the one file allowed, so a second name makes two files.
    QTest::newRow("file address and a file") << args({"file:///a.qvr", "b.qvr"}) << false << QByteArray("<none>");

    // Any other address, or one that names no local file, is a misuse.
    QTest::newRow("another host") << args({"file://elsewhere/home/a/ann.qvr"}) << false << QByteArray("<none>");
    QTest::newRow("user before localhost") << args({"file://ann@localhost/a.qvr"}) << false << QByteArray("<none>");
    QTest::newRow("NUL after decoding") << args({"file:///tmp/a%00.qvr"}) << false << QByteArray("<none>");
    QTest::newRow("escape not hex") << args({"file:///tmp/a%zz.qvr"}) << false << QByteArray("<none>");
    QTest::newRow("escape cut short") << args({"file:///tmp/a.qvr%E"}) << false << QByteArray("<none>");
    QTest::newRow("no path") << args({"file://localhost"}) << false << QByteArray("<none>");
    QTest::newRow("web address") << args({"https://example.org/a.qvr"}) << false << QByteArray("<none>");
    QTest::newRow("sftp address") << args({"sftp://host/home/a/ann.qvr"}) << false << QByteArray("<none>");
    QTest::newRow("scheme with + - .") << args({"svn+ssh.x-y://host/a.qvr"}) << false << QByteArray("<none>");
    // The file scheme is matched only in lower case; "FILE" makes another scheme and is refused.
    QTest::newRow("FILE in capitals") << args({"FILE:///a.qvr"}) << false << QByteArray("<none>");
    // Unlike options, addresses are still read as addresses after "--".
    QTest::newRow("address after --") << args({"--", "smb://host/a.qvr"}) << false << QByteArray("<none>");
}

void TestCommandLine::parse()
{
    QFETCH(QByteArrayList, arguments);
    QFETCH(bool, valid);
    QFETCH(QByteArray, file);

    const CommandLine::Request request = CommandLine::Parse(arguments);
    QCOMPARE(request.valid, valid);
    QCOMPARE(request.readingFile.value_or(FileName("<none>")).bytes(), file);
}

void TestCommandLine::process_answersAndRefusals_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("platformInEnvironment");
    QTest::addColumn<int>("status");
    // A row's expected output ends in "..." when only its first line is fixed, as with the help
    // text.
    QTest::addColumn<QString>("out"); // exact, or a prefix when it ends in "..."
    QTest::addColumn<QString>("err");

    // QUORVANE_VERSION comes from the build, so this row follows whatever version is compiled in.
    const QString version = QStringLiteral("quorvane " QUORVANE_VERSION "\n");
    // Misuse prints the usage line alone on standard error and exits with status 2.
    const QString usage = CommandLine::UsageLine() + '\n';
    QTest::newRow("--version, no display") << QStringList{"--version"} << false << 0 << version << "";
    QTest::newRow("--help, no display") << QStringList{"--help"} << false << 0 << "Usage: quorvane ..." << "";
    QTest::newRow("-h, no display") << QStringList{"-h"} << false << 0 << "Usage: quorvane ..." << "";
    // --version is answered even when it follows a file name.
    QTest::newRow("--version after a file") << QStringList{"a.qvr", "--version"} << false << 0 << version << "";
    QTest::newRow("two files") << QStringList{"a.qvr", "b.qvr"} << true << 2 << "" << usage;
    QTest::newRow("unknown option") << QStringList{"--bogus"} << true << 2 << "" << usage;
    QTest::newRow("unknown option with a file") << QStringList{"-x", "a.qvr"} << true << 2 << "" << usage;
    QTest::newRow("address on another host") << QStringList{"file://elsewhere/a.qvr"} << true << 2 << "" << usage;
    // Qt takes -platform itself: the program then needs no display variable.
    QTest::newRow("-platform on the command line") << QStringList{"-platform", "offscreen", "a.qvr", "b.qvr"}
                                                   << false << 2 << "" << usage;
}

void TestCommandLine::process_answersAndRefusals()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, platformInEnvironment);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);

    QProcess program;
    program.setProcessEnvironment(environment(platformInEnvironment));
    // QUORVANE_BINARY is the path to the built program, supplied by the build.
    program.start(QStringLiteral(QUORVANE_BINARY), arguments);
    QVERIFY(program.waitForFinished(30000));
    const QString stdOut = QString::fromLocal8Bit(program.readAllStandardOutput());
    const QString stdErr = QString::fromLocal8Bit(program.readAllStandardError());

    // A normal exit rules out a crash that happened to leave a matching exit code.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), status);
    // chopped(3) drops the "..." so the rest is compared as a prefix, the full output shown on
    // failure.
    if (out.endsWith(QLatin1String("...")))
        QVERIFY2(stdOut.startsWith(out.chopped(3)), qPrintable(stdOut));
    else
        QCOMPARE(stdOut, out);
    // Standard error is always compared exactly, so an answer row must leave it empty.
    QCOMPARE(stdErr, err);
    // The program never got as far as starting up.
    QVERIFY(!QFile::exists(lockPath()));
}

void TestCommandLine::process_oneReadingWithQtOptions_startsTheProgram_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("-style before the file") << QStringList{"-style", "Fusion", "reading.qvr"};
    QTest::newRow("-platform and -reverse") << QStringList{"-platform", "offscreen", "-reverse", "reading.qvr"};
    QTest::newRow("dash file after --") << QStringList{"--", "-reading.qvr"};
    // After "--" the program's own options are file names too: no answer, no early end.
    QTest::newRow("--version after --") << QStringList{"--", "--version"};
}

void TestCommandLine::process_oneReadingWithQtOptions_startsTheProgram()
{
    QFETCH(QStringList, arguments);

    m_running = std::make_unique<QProcess>();
    // The platform goes into the environment only when the row does not pass -platform, so each
    // row has exactly one source of platform.
    m_running->setProcessEnvironment(environment(!arguments.contains(QStringLiteral("-platform"))));
    // Relative names such as reading.qvr are looked up in the temporary folder.
    m_running->setWorkingDirectory(m_dir->path());
    m_running->start(QStringLiteral(QUORVANE_BINARY), arguments);
    QVERIFY(m_running->waitForStarted());
    // Start-up takes the single-copy lock; a refused command line never gets there.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(lockPath()) || m_running->state() == QProcess::NotRunning, 30000);
    // If the program ended instead, its standard error is shown as the failure message.
    QVERIFY2(m_running->state() == QProcess::Running, m_running->readAllStandardError().constData());
    QVERIFY(QFile::exists(lockPath()));
    // Empty standard output proves no version or help answer was given.
    QCOMPARE(m_running->readAllStandardOutput(), QByteArray());
}

void TestCommandLine::process_fileHandedOver_opensItsBytes_data()
{
    // The file argument is made by the shell's printf %b, so it can hold any byte ("\0351"
    // is 0xE9); DIR stands for the test's folder. The reading is saved as caf\xE9.qvr.
    QTest::addColumn<QStringList>("qtOptions");
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QByteArray>("output");

    // The saved file holds no sun sign, so "Aries" in this line is worked out by the program from
    // the date.
    const QByteArray ann = "reading: Ann 21 March 1990 Aries\n";
    QTest::newRow("name not UTF-8") << QStringList() << "DIR/caf\\0351.qvr" << ann;
    QTest::newRow("after Qt's options") << QStringList{"-style", "Fusion", "-reverse"} << "DIR/caf\\0351.qvr" << ann;
    QTest::newRow("file address") << QStringList() << "file://DIR/caf%E9.qvr" << ann;
    QTest::newRow("localhost address") << QStringList() << "file://localhostDIR/caf%E9.qvr" << ann;
    // The message names the file readably, the stray byte shown as a replacement character.
    QTest::newRow("missing file") << QStringList() << "DIR/gone\\0351.qvr"
                                  << QByteArray("message: The file \"DIR/gone\xEF\xBF\xBD.qvr\" could not be opened.\n"
                                                "No such file or directory\n");
}

// Saves a reading under a name that is not UTF-8, hands it to the start-up runner through sh, and
// compares the runner's whole output.
void TestCommandLine::process_fileHandedOver_opensItsBytes()
{
    QFETCH(QStringList, qtOptions);
    QFETCH(QString, argument);
    QFETCH(QByteArray, output);

    // Made with open() itself: Qt's own file classes take names as text.
    const QByteArray dir = QFile::encodeName(m_dir->path());
    const QByteArray savedName = dir + "/caf\xE9.qvr";
    // O_EXCL makes the test fail rather than write over a file already there.
    const int fd = ::open(savedName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    QVERIFY(fd >= 0);
    // QTemporaryDir cannot remove a name it cannot hold as text.
    const auto removeSaved = qScopeGuard([&savedName] { ::unlink(savedName.constData()); });
    // The reading is saved without its sun sign.
    const QByteArray saved = SavedReading::Encode({"Ann", "21", "March", "1990", {}});
    QCOMPARE(::write(fd, saved.constData(), size_t(saved.size())), ssize_t(saved.size()));
    QCOMPARE(::close(fd), 0);

    QProcess program;
    QProcessEnvironment env = environment(true);
    // The exit status is what counts here; the platform libraries' own allocations at
    // start-up would turn it into a leak report in a sanitizer build.
    const QString sanitizer = env.value(QStringLiteral("ASAN_OPTIONS"));
    env.insert(QStringLiteral("ASAN_OPTIONS"),
               sanitizer.isEmpty() ? QStringLiteral("detect_leaks=0") : sanitizer + QStringLiteral(":detect_leaks=0"));
    program.setProcessEnvironment(env);
    // In the sh script $0 is the runner and $1 the argument; printf %b turns an escape such as
    // \0351 into its byte, shift drops it, and exec passes Qt's options first and the decoded file
    // name last.
    program.start(QStringLiteral("sh"), QStringList{"-c", "file=$(printf %b \"$1\"); shift; exec \"$0\" \"$@\" \"$file\"",
                                                    QStringLiteral(STARTUP_RUNNER),
                                                    argument.replace(QLatin1String("DIR"), m_dir->path())}
                                            + qtOptions);
    QVERIFY(program.waitForFinished(30000));
    // replace() puts the folder's encoded bytes where DIR stands in the expected output, matching
    // what the runner prints.
    QCOMPARE(program.readAllStandardOutput(), output.replace("DIR", dir));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    // Status 0 shows the runner ended through its own EndProgram call, not by a crash or a
    // timeout.
    QCOMPARE(program.exitCode(), 0);
}

// The test itself needs no GUI; only the child processes it starts open windows.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
