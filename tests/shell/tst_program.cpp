/*
 * Tests start-up, ending and the co-brand draw of Program inside this process, with GuiTestFixture
 * recording the messages shown through Dialogs, the addresses opened (opened) and how often the
 * program ended (endCount). Before each test, init() sets up the fixture, picks a new lock file,
 * removes the settings file and fixes today's date for UpdateReminder; cleanup() undoes the date
 * and closes every window. Second-copy tests start the guardholder helper as a separate process
 * that takes the lock first. Reading-file tests write saved readings with open() so that names
 * which are not UTF-8 can be used.
 */
#include "../support/guitest.h"

#include "forms/frmcareerastrology.h"
#include "forms/frmexitscreen.h"
#include "forms/frmmain.h"
#include "report/savedreading.h"
#include "shell/settingsstore.h"
#include "shell/shutdownsignals.h"
#include "shell/updatereminder.h"

#include <QFrame>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

// Records the order in which windows receive their close event.
class CloseRecorder : public QObject
{
public:
    // Object names in the order their close events arrived.
    QStringList closed;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Close)
            closed.append(watched->objectName());
        // Returning false lets every close go on as usual.
        return false;
    }
};

class TestProgram : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void start_secondCopy_refusesAndOpensNothing_data();
    void start_secondCopy_refusesAndOpensNothing();
    void start_firstRun_opensMainWindowWithoutQuestion();
    void start_dueReminder_asksBeforeMainWindowOpens_data();
    void start_dueReminder_asksBeforeMainWindowOpens();
    void helpCheckForUpdate_opensDownloadPageWithoutTouchingReminder();
    void coBrand_drawDecidesFrontOffer_data();
    void coBrand_drawDecidesFrontOffer();
    void coBrand_drawsAreEven();
    void end_closesWindowsInOpeningOrderOnce();
    void end_fromExitScreenCloseBox_endsOnceWithoutSecondScreen();
    void readingAndBack_neverEndProgram();
    void signal_whileRunning_endsWithoutExitScreen_data();
    void signal_whileRunning_endsWithoutExitScreen();
    void signal_duringUpdateQuestion_countsAsNoAnswer();
    void start_withReadingFile_takesTheOpenPath_data();
    void start_withReadingFile_takesTheOpenPath();

private:
    QString savedReading(const QString &fileName) const;

    static QString frontOffer(FrmMain *main);

    GuiTestFixture m_fixture;
    QTemporaryDir m_home;
    // A lock file of each test's own: the guard keeps the locks this process takes.
    QString m_lockPath;
    int m_tests = 0;
};

void TestProgram::initTestCase()
{
    QVERIFY(m_home.isValid());
    // Settings go into the temporary folder and never into the user's own.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.filePath(QStringLiteral("config"))));
}

void TestProgram::init()
{
    m_fixture.setUp();
    // Numbered per test, so the third test locks "3.lock", since this process keeps every lock it
    // has taken.
    m_lockPath = m_home.filePath(QStringLiteral("%1.lock").arg(++m_tests));
    // No settings file, so each test starts as a first run unless it writes one.
    QFile::remove(SettingsStore::FilePath());
    // Every test sees the same day, so stored reminder days before it are due.
    UpdateReminder::SetTodayForTesting([] { return QDate(2026, 6, 15); });
}

void TestProgram::cleanup()
{
    UpdateReminder::SetTodayForTesting(nullptr);
    m_fixture.closeWindows();
    m_fixture.tearDown();
}

QString TestProgram::frontOffer(FrmMain *main)
{
    // The label seen (and clicked) is the one on top in the middle of the banner frame.
    auto *frame = main->findChild<QFrame *>(QStringLiteral("fraFullBrand"));
    // childAt() gives the topmost child at that point, so the label that was raised is the one
    // found.
    QWidget *top = frame->childAt(frame->rect().center());
    return top ? top->objectName() : QString();
}

QString TestProgram::savedReading(const QString &fileName) const
{
    const QString path = m_home.filePath(fileName);
    const modCareerAstrology::ReadingDetails details{"Ann", "21", "March", "1990", "Aries"};
    // An empty path is returned when the reading could not be written.
    if (!SavedReading::Write(path, details).ok)
        return QString();
    return path;
}

void TestProgram::start_secondCopy_refusesAndOpensNothing_data()
{
    QTest::addColumn<bool>("withFile");
    QTest::newRow("no file") << false;
    QTest::newRow("a saved reading") << true; // refused all the same
}

void TestProgram::start_secondCopy_refusesAndOpensNothing()
{
    QFETCH(bool, withFile);
    // Cleared first, so the final check proves no reading was loaded.
    modCareerAstrology::CurrentReading = {};
    QProcess firstCopy;
    firstCopy.start(QStringLiteral(GUARD_HOLDER), {m_lockPath});
    QVERIFY(firstCopy.waitForStarted());
    // The helper prints "ready" and then waits; "go" releases it to take the lock.
    QVERIFY(firstCopy.waitForReadyRead(5000));
    firstCopy.write("go\n");
    QByteArray output;
    // Output is gathered across reads until "running" shows the helper holds the lock.
    QTRY_VERIFY2((output += firstCopy.readAll()).contains("running"), output.constData());

    if (withFile)
        Program::StartProgram(m_lockPath, FileName::fromText(savedReading(QStringLiteral("ann.qvr"))));
    else
        Program::StartProgram(m_lockPath);
    // Lets any queued work run, so a window opened late would be seen by the checks below.
    QCoreApplication::processEvents();

    const QList<Dialogs::Shown> shown = Dialogs::shown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().text, QStringLiteral("Application is already running"));
    QCOMPARE(shown.first().icon, MessageIcon::Information);
    // The refusal ends the program exactly once.
    QCOMPARE(m_fixture.endCount, 1);
    QVERIFY(GuiTestFixture::visibleWindows().isEmpty());
    QVERIFY(Program::OpenWindows().isEmpty());
    QVERIFY(!QFile::exists(SettingsStore::FilePath())); // no setting touched
    QVERIFY(modCareerAstrology::CurrentReading == modCareerAstrology::ReadingDetails());

    // Closing the helper's input ends its read loop, so it exits and gives up the lock.
    firstCopy.closeWriteChannel();
    QVERIFY(firstCopy.waitForFinished(5000));
}

void TestProgram::start_firstRun_opensMainWindowWithoutQuestion()
{
    Program::StartProgram(m_lockPath);
    QVERIFY(Dialogs::shown().isEmpty());
    QCOMPARE(GuiTestFixture::visibleWindowNames(), QStringList{"frmMain"});
    // A first run stores today's date as the day the reminder is due.
    QCOMPARE(SettingsStore::ReadEntry(QStringLiteral("Duration")), QStringLiteral("2026-06-15"));
    QVERIFY(Program::intCoBrandRandomNumber >= 1 && Program::intCoBrandRandomNumber <= 6);
    QCOMPARE(m_fixture.endCount, 0);
}

void TestProgram::start_dueReminder_asksBeforeMainWindowOpens_data()
{
    QTest::addColumn<bool>("answer");
    QTest::newRow("Yes") << true;
    QTest::newRow("No") << false;
}

void TestProgram::start_dueReminder_asksBeforeMainWindowOpens()
{
    QFETCH(bool, answer);
    SettingsStore::WriteEntry(QStringLiteral("Duration"), QStringLiteral("2026-05-31"));
    // A marker that only the observer can replace, so an empty list below proves the question was
    // asked with no window visible.
    QStringList windowsWhenAsked{"not asked"};
    Dialogs::setObserver([&](const Dialogs::Shown &) { windowsWhenAsked = GuiTestFixture::visibleWindowNames(); });
    Dialogs::queueAnswer(answer);

    Program::StartProgram(m_lockPath);

    QCOMPARE(Dialogs::shown().size(), 1);
    QVERIFY(Dialogs::shown().first().question);
    QCOMPARE(windowsWhenAsked, QStringList());
    QCOMPARE(GuiTestFixture::visibleWindowNames(), QStringList{"frmMain"});
    // Only a Yes answer opens an address.
    QCOMPARE(m_fixture.opened.size(), answer ? 1 : 0);
}

void TestProgram::helpCheckForUpdate_opensDownloadPageWithoutTouchingReminder()
{
    // A reminder that is long overdue stays so: the menu entry neither reads nor moves it.
    SettingsStore::WriteEntry(QStringLiteral("Duration"), QStringLiteral("2020-01-01"));
    QFile store(SettingsStore::FilePath());
    QVERIFY(store.open(QIODevice::ReadOnly));
    const QByteArray before = store.readAll();
    store.close();

    auto *main = new FrmMain;
    main->show();
    // Triggers the menu entry as a user would.
    QVERIFY(GuiTestFixture::activate(main, QStringLiteral("mnuUpdate")));

    QCOMPARE(m_fixture.opened.size(), 1);
    QCOMPARE(m_fixture.opened.first().path(), QStringLiteral("/quorvane/download-quorvane.html"));
    QVERIFY(Dialogs::shown().isEmpty());
    QVERIFY(store.open(QIODevice::ReadOnly));
    // The settings file is byte for byte the same as before.
    QCOMPARE(store.readAll(), before);
}

void TestProgram::coBrand_drawDecidesFrontOffer_data()
{
    QTest::addColumn<double>("draw");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("front");
    for (int number = 1; number <= 6; ++number) {
        // Each draw falls just inside its sixth of the range: for number 3 it is 2/6 + 0.01, about
        // 0.343; odd numbers keep the designed label on top and even ones raise lblFullBrand.
        const double draw = (number - 1) / 6.0 + 0.01;
        QTest::addRow("%d", number) << draw << number
                                    << QString::fromLatin1(number % 2 ? "lblCobrand" : "lblFullBrand");
    }
}

void TestProgram::coBrand_drawDecidesFrontOffer()
{
    QFETCH(double, draw);
    QFETCH(int, number);
    QFETCH(QString, front);

    auto *main = new FrmMain;
    main->show();
    QCOMPARE(frontOffer(main), QStringLiteral("lblCobrand")); // as designed
    Randomness::SetSourceForTesting([draw] { return draw; });
    Program::CoBrand_Randomize(main);
    QCOMPARE(int(Program::intCoBrandRandomNumber), number);
    QCOMPARE(frontOffer(main), front);

    // A main window opened later, after Back, shows the designed order again.
    auto *later = new FrmMain;
    later->show();
    QCOMPARE(frontOffer(later), QStringLiteral("lblCobrand"));
}

void TestProgram::coBrand_drawsAreEven()
{
    // Each of the six numbers comes up about equally often from the real generator.
    Randomness::Randomize();
    // Index 0 is never used; the numbers run from 1 to 6.
    int seen[7] = {};
    const int draws = 60000;
    for (int i = 0; i < draws; ++i) {
        Program::CoBrand_Randomize(nullptr);
        QVERIFY(Program::intCoBrandRandomNumber >= 1 && Program::intCoBrandRandomNumber <= 6);
        ++seen[Program::intCoBrandRandomNumber];
    }
    for (int number = 1; number <= 6; ++number)
        QVERIFY2(qAbs(seen[number] - draws / 6) < draws / 60, qPrintable(QString::number(seen[number])));
}

void TestProgram::end_closesWindowsInOpeningOrderOnce()
{
    CloseRecorder recorder;
    auto *main = new FrmMain;
    main->show();
    // Already loaded but hidden, so EndProgram has to close it too.
    FrmExitScreen *exitScreen = FrmExitScreen::Instance(); // loaded hidden
    auto *result = new FrmCareerAstrology;
    result->show();
    for (QWidget *window : {static_cast<QWidget *>(main), static_cast<QWidget *>(exitScreen), static_cast<QWidget *>(result)})
        window->installEventFilter(&recorder);

    Program::EndProgram();
    GuiTestFixture::settle();

    // Windows close in the order they were opened, and each is closed once.
    QCOMPARE(recorder.closed, (QStringList{"frmMain", "frmExitScreen", "frmCareerAstrology"}));
    QCOMPARE(m_fixture.endCount, 1);
    QVERIFY(GuiTestFixture::visibleWindows().isEmpty());
    QVERIFY(Program::OpenWindows().isEmpty());
    QVERIFY(!FrmExitScreen::IsLoaded()); // closing the main window brought no new exit screen
}

void TestProgram::end_fromExitScreenCloseBox_endsOnceWithoutSecondScreen()
{
    auto *main = new FrmMain;
    main->show();
    // Closing the main window brings up the exit screen rather than ending.
    main->close(); // shows the exit screen
    GuiTestFixture::settle();
    QCOMPARE(GuiTestFixture::visibleWindowNames(), QStringList{"frmExitScreen"});
    QPointer<FrmExitScreen> exitScreen = FrmExitScreen::Instance();

    // Closing the exit screen ends the program; the QPointer becomes null once it has been
    // deleted.
    exitScreen->close();
    GuiTestFixture::settle();

    QCOMPARE(m_fixture.endCount, 1);
    QVERIFY(exitScreen.isNull());
    QVERIFY(!FrmExitScreen::IsLoaded());
    QVERIFY(GuiTestFixture::visibleWindows().isEmpty());
}

void TestProgram::readingAndBack_neverEndProgram()
{
    auto *main = new FrmMain;
    main->show();
    // Three rounds, to show that repeated Back never ends the program.
    for (int round = 0; round < 3; ++round) {
        main->findChild<QLineEdit *>(QStringLiteral("txtName"))->setText(QStringLiteral("Ann"));
        main->cmdProceed_Click();
        GuiTestFixture::settle();
        QCOMPARE(GuiTestFixture::visibleWindowNames(), QStringList{"frmCareerAstrology"});
        auto *result = qobject_cast<FrmCareerAstrology *>(GuiTestFixture::visibleWindows().first());
        result->cmdBack_Click();
        GuiTestFixture::settle();
        QCOMPARE(GuiTestFixture::visibleWindowNames(), QStringList{"frmMain"});
        // Back opens a new main window, so the one to click next is found again.
        main = qobject_cast<FrmMain *>(GuiTestFixture::visibleWindows().first());
    }
    QCOMPARE(m_fixture.endCount, 0);
    QVERIFY(Dialogs::shown().isEmpty());
}

void TestProgram::signal_whileRunning_endsWithoutExitScreen_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("SIGTERM (logout)") << int(SIGTERM);
    QTest::newRow("SIGINT (Ctrl+C)") << int(SIGINT);
    QTest::newRow("SIGHUP (terminal closed)") << int(SIGHUP);
}

void TestProgram::signal_whileRunning_endsWithoutExitScreen()
{
    QFETCH(int, signalNumber);
    // The handlers must be in place before the signal is raised.
    ShutdownSignals::Install();
    auto *main = new FrmMain;
    main->show();
    auto *result = new FrmCareerAstrology;
    result->show();

    // raise() delivers the signal to this process before it returns.
    QCOMPARE(::raise(signalNumber), 0);

    // Polled rather than checked at once, so the event loop can carry out the ending.
    QTRY_COMPARE(m_fixture.endCount, 1);
    GuiTestFixture::settle();
    QVERIFY(GuiTestFixture::visibleWindows().isEmpty());
    QVERIFY(Program::OpenWindows().isEmpty());
    QVERIFY(!FrmExitScreen::IsLoaded());
}

void TestProgram::signal_duringUpdateQuestion_countsAsNoAnswer()
{
    ShutdownSignals::Install();
    SettingsStore::WriteEntry(QStringLiteral("Duration"), QStringLiteral("2026-05-20"));
    QFile store(SettingsStore::FilePath());
    QVERIFY(store.open(QIODevice::ReadOnly));
    const QByteArray before = store.readAll();
    store.close();

    // The signal comes while the question is up; the box would have said Yes.
    bool endedWhileAsking = false;
    // The signal is raised from inside the question, then the observer waits up to 5 seconds for
    // the ending to begin, while the question is still up.
    Dialogs::setObserver([&](const Dialogs::Shown &shown) {
        if (!shown.question || ::raise(SIGTERM) != 0)
            return;
        endedWhileAsking = QTest::qWaitFor([] { return Program::IsEnding(); }, 5000);
    });
    // A queued Yes that must be ignored because the signal came first.
    Dialogs::queueAnswer(true);

    Program::StartProgram(m_lockPath);

    QCOMPARE(Dialogs::shown().size(), 1);
    QVERIFY(endedWhileAsking);
    QCOMPARE(m_fixture.endCount, 1);
    QVERIFY(GuiTestFixture::visibleWindows().isEmpty()); // no main window opened after
    QVERIFY(Program::OpenWindows().isEmpty());
    QCOMPARE(m_fixture.opened.size(), 0); // no download page
    QVERIFY(store.open(QIODevice::ReadOnly));
    QCOMPARE(store.readAll(), before); // nothing written: asked again next time
}

void TestProgram::start_withReadingFile_takesTheOpenPath_data()
{
    QTest::addColumn<QByteArray>("fileName"); // written as a saved reading unless empty
    QTest::addColumn<QByteArray>("argument");
    // An empty message column means the reading should open with no message.
    QTest::addColumn<QString>("message");  // part of the one message shown, empty for none

    QTest::newRow("saved reading") << QByteArray("ann.qvr") << QByteArray("ann.qvr") << "";
    // Names are bytes: this one is no UTF-8 and has no text form that leads back to it.
    QTest::newRow("name not UTF-8") << QByteArray("caf\xE9.qvr") << QByteArray("caf\xE9.qvr") << "";
    // Only the lower-case extension is accepted.
    QTest::newRow("upper-case extension") << QByteArray("ann.QVR") << QByteArray("ann.QVR") << "Please Check The File.";
    // An empty file name writes nothing, so the argument names a missing file.
    QTest::newRow("missing file") << QByteArray() << QByteArray("gone.qvr") << "No such file or directory";
}

void TestProgram::start_withReadingFile_takesTheOpenPath()
{
    QFETCH(QByteArray, fileName);
    QFETCH(QByteArray, argument);
    QFETCH(QString, message);

    modCareerAstrology::CurrentReading = {};
    // The folder as bytes, with the slash that joins it to a file name.
    const QByteArray home = QFile::encodeName(m_home.path()) + '/';
    if (!fileName.isEmpty()) {
        // Written with open() itself: Qt's file classes take names as text.
        const QByteArray saved = SavedReading::Encode({"Ann", "21", "March", "1990", {}});
        const int fd = ::open(QByteArray(home + fileName).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        QVERIFY(fd >= 0);
        QCOMPARE(::write(fd, saved.constData(), size_t(saved.size())), ssize_t(saved.size()));
        QCOMPARE(::close(fd), 0);
    }
    // QTemporaryDir cannot remove a name it cannot hold as text.
    const auto removeSaved = qScopeGuard([&] {
        if (!fileName.isEmpty())
            ::unlink(QByteArray(home + fileName).constData());
    });
    QStringList windowsWhenShown{"no message"};
    Dialogs::setObserver([&](const Dialogs::Shown &) { windowsWhenShown = GuiTestFixture::visibleWindowNames(); });

    // The name is passed as raw bytes, so names that are not UTF-8 reach the program unchanged.
    Program::StartProgram(m_lockPath, FileName(home + argument));

    if (message.isEmpty()) {
        // Polled, since the result window may open only after queued events are handled.
        QTRY_COMPARE(GuiTestFixture::visibleWindowNames(), QStringList{"frmCareerAstrology"});
        QVERIFY(Dialogs::shown().isEmpty());
        QCOMPARE(modCareerAstrology::CurrentReading.Name, QStringLiteral("Ann"));
        // The file held no sun sign, so "Aries" shows the reading was worked out again from the
        // date.
        QCOMPARE(modCareerAstrology::CurrentReading.SunSign, QStringLiteral("Aries"));
    } else {
        QTRY_COMPARE(Dialogs::shown().size(), 1);
        QCOMPARE(Dialogs::shown().first().icon, MessageIcon::Critical);
        QVERIFY2(Dialogs::shown().first().text.contains(message), qPrintable(Dialogs::shown().first().text));
        // The main window was up before the file was looked at, and stays.
        QCOMPARE(windowsWhenShown, QStringList{"frmMain"});
        QCOMPARE(GuiTestFixture::visibleWindowNames(), QStringList{"frmMain"});
        // After an error, no part of the reading is kept.
        QVERIFY(modCareerAstrology::CurrentReading == modCareerAstrology::ReadingDetails());
    }
    QCOMPARE(m_fixture.endCount, 0);
}

// A full QApplication, since these tests open real windows in this process.
QTEST_MAIN(TestProgram)
#include "tst_program.moc"
