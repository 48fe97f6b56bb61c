#include "program.h"

#include "commandline.h"
#include "dialogs.h"
#include "fontwarmup.h"
#include "forms/frmmain.h"
#include "randomness.h"
#include "singleinstance.h"
#include "shutdownsignals.h"
#include "updatereminder.h"

#include <QApplication>
#include <QPointer>

#include <cstdio>
#include <cstdlib>
#include <QTimer>

namespace Program {

qint16 intCoBrandRandomNumber = 0;

namespace {

struct State
{
    QList<QPointer<QWidget>> windows;
    bool ending = false;
    std::function<void()> endHandler;
};

State &state()
{
    static State instance;
    return instance;
}

} // namespace

int Run(int argc, char *argv[], const std::function<void()> &afterSetUp)
{
    if (const auto status = CommandLine::AnswerEarly(argc, argv))
        return *status;

    // Without a display Qt would abort with a terse message; say plainly what is missing.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !CommandLine::NamesPlatform(argc, argv)) {
        std::fputs("quorvane: no graphical display found (DISPLAY is not set); "
                   "start it from a desktop session.\n", stderr);
        return EXIT_FAILURE;
    }

    // Logout, Ctrl+C and a closed terminal end the program the normal way, status 0.
    ShutdownSignals::Install();
    // Fonts load on the second processor while the application connects to the display.
    FontWarmUp fonts;
    QApplication app(argc, argv);
    const CommandLine::Request request = CommandLine::Parse(QCoreApplication::arguments());
    if (!request.valid)
        return CommandLine::RefuseUsage();
    QGuiApplication::setDesktopFileName(QStringLiteral(QUORVANE_APP_ID));
    // The program ends only through its exit screen, never because a window closed.
    QApplication::setQuitOnLastWindowClosed(false);
    if (afterSetUp)
        afterSetUp();

    fonts.Wait();
    StartProgram(SingleInstance::DefaultLockPath(), request.readingFile);
    if (IsEnding())
        return EXIT_SUCCESS;
    return app.exec();
}

void StartProgram(const QString &lockPath, const std::optional<QString> &readingFile)
{
    if (SingleInstance::AnotherCopyIsRunning(lockPath)) {
        Dialogs::message(nullptr, MessageIcon::Information, QStringLiteral("Application is already running"));
        EndProgram();
        return;
    }
    Randomness::Randomize();
    UpdateReminder::CheckUpdateReminder();
    // Asked to end while the reminder's question was up: no window opens.
    if (IsEnding())
        return;

    auto *mainWindow = new FrmMain;
    mainWindow->show();
    CoBrand_Randomize(mainWindow);
    if (readingFile) {
        // Once the event loop runs, so the main window is on screen before any message.
        QTimer::singleShot(0, mainWindow, [mainWindow, path = *readingFile] { mainWindow->OpenReadingFile(path); });
    }
}

void EndProgram()
{
    State &current = state();
    // A nested call (from a window closed below) finds the outer one doing the work.
    if (current.ending)
        return;
    current.ending = true;

    const QList<QPointer<QWidget>> windows = current.windows;
    for (const QPointer<QWidget> &window : windows) {
        if (window)
            window->close(); // a window already closing is skipped by Qt itself
    }

    if (current.endHandler)
        current.endHandler();
    else
        QCoreApplication::exit(0);
}

void CoBrand_Randomize(FrmMain *mainWindow)
{
    intCoBrandRandomNumber = qint16(Randomness::Draw(1, 6));
    if (mainWindow)
        mainWindow->BringOfferToFront(intCoBrandRandomNumber % 2 == 1 ? FrmMain::Offer::CoBrand
                                                                      : FrmMain::Offer::FullBrand);
}

bool IsEnding()
{
    return state().ending;
}

void RegisterWindow(QWidget *window)
{
    State &current = state();
    current.windows.removeAll(QPointer<QWidget>());
    current.windows.append(window);
}

QList<QWidget *> OpenWindows()
{
    QList<QWidget *> open;
    for (const QPointer<QWidget> &window : std::as_const(state().windows)) {
        if (window)
            open.append(window);
    }
    return open;
}

void SetEndHandlerForTesting(std::function<void()> handler)
{
    state().endHandler = std::move(handler);
}

void ResetForTesting()
{
    State &current = state();
    current.ending = false;
    current.windows.removeAll(QPointer<QWidget>());
    intCoBrandRandomNumber = 0;
}

} // namespace Program
