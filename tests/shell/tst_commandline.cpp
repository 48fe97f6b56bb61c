#include "shell/commandline.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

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

private:
    QProcessEnvironment environment(bool platformInEnvironment) const;
    QString lockPath() const { return m_dir->filePath(QStringLiteral("run/quorvane.lock")); }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QProcess> m_running;
};

void TestCommandLine::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("run")));
    QVERIFY(QFile::setPermissions(m_dir->filePath(QStringLiteral("run")),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
}

void TestCommandLine::cleanup()
{
    if (m_running) {
        m_running->kill();
        m_running->waitForFinished(10000);
        m_running.reset();
    }
    m_dir.reset();
}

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
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("file"); // "<none>" when no file is named

    QTest::newRow("nothing") << QStringList{"quorvane"} << true << "<none>";
    QTest::newRow("one file") << QStringList{"quorvane", "/home/a/ann.qvr"} << true << "/home/a/ann.qvr";
    QTest::newRow("relative file") << QStringList{"quorvane", "ann.qvr"} << true << "ann.qvr";
    QTest::newRow("empty name is still a file") << QStringList{"quorvane", ""} << true << "";
    QTest::newRow("lone dash is a file") << QStringList{"quorvane", "-"} << true << "-";
    QTest::newRow("dash file after --") << QStringList{"quorvane", "--", "-a.qvr"} << true << "-a.qvr";
    QTest::newRow("-- alone") << QStringList{"quorvane", "--"} << true << "<none>";
    QTest::newRow("two files") << QStringList{"quorvane", "a.qvr", "b.qvr"} << false << "<none>";
    QTest::newRow("two files after --") << QStringList{"quorvane", "--", "a.qvr", "b.qvr"} << false << "<none>";
    QTest::newRow("unknown long option") << QStringList{"quorvane", "--open", "a.qvr"} << false << "<none>";
    QTest::newRow("unknown short option") << QStringList{"quorvane", "-x"} << false << "<none>";
    QTest::newRow("option after file") << QStringList{"quorvane", "a.qvr", "--bogus"} << false << "<none>";
}

void TestCommandLine::parse()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, valid);
    QFETCH(QString, file);

    const CommandLine::Request request = CommandLine::Parse(arguments);
    QCOMPARE(request.valid, valid);
    QCOMPARE(request.readingFile.value_or(QStringLiteral("<none>")), file);
}

void TestCommandLine::process_answersAndRefusals_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("platformInEnvironment");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out"); // exact, or a prefix when it ends in "..."
    QTest::addColumn<QString>("err");

    const QString version = QStringLiteral("quorvane " QUORVANE_VERSION "\n");
    const QString usage = CommandLine::UsageLine() + '\n';
    QTest::newRow("--version, no display") << QStringList{"--version"} << false << 0 << version << "";
    QTest::newRow("--help, no display") << QStringList{"--help"} << false << 0 << "Usage: quorvane ..." << "";
    QTest::newRow("-h, no display") << QStringList{"-h"} << false << 0 << "Usage: quorvane ..." << "";
    QTest::newRow("--version after a file") << QStringList{"a.qvr", "--version"} << false << 0 << version << "";
    QTest::newRow("two files") << QStringList{"a.qvr", "b.qvr"} << true << 2 << "" << usage;
    QTest::newRow("unknown option") << QStringList{"--bogus"} << true << 2 << "" << usage;
    QTest::newRow("unknown option with a file") << QStringList{"-x", "a.qvr"} << true << 2 << "" << usage;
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
    program.start(QStringLiteral(QUORVANE_BINARY), arguments);
    QVERIFY(program.waitForFinished(30000));
    const QString stdOut = QString::fromLocal8Bit(program.readAllStandardOutput());
    const QString stdErr = QString::fromLocal8Bit(program.readAllStandardError());

    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), status);
    if (out.endsWith(QLatin1String("...")))
        QVERIFY2(stdOut.startsWith(out.chopped(3)), qPrintable(stdOut));
    else
        QCOMPARE(stdOut, out);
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
    m_running->setProcessEnvironment(environment(!arguments.contains(QStringLiteral("-platform"))));
    m_running->setWorkingDirectory(m_dir->path());
    m_running->start(QStringLiteral(QUORVANE_BINARY), arguments);
    QVERIFY(m_running->waitForStarted());
    // Start-up takes the single-copy lock; a refused command line never gets there.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(lockPath()) || m_running->state() == QProcess::NotRunning, 30000);
    QVERIFY2(m_running->state() == QProcess::Running, m_running->readAllStandardError().constData());
    QVERIFY(QFile::exists(lockPath()));
    QCOMPARE(m_running->readAllStandardOutput(), QByteArray());
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
