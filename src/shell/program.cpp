#include "program.h"

#include "commandline.h"
#include "dialogs.h"
#include "fontwarmup.h"
#include "forms/frmmain.h"
#include "randomness.h"
#include "shutdown.h"
#include "shutdownsignals.h"
#include "singleinstance.h"
#include "updatereminder.h"

#include <QAccessible>
#include <QApplication>
#include <QScopeGuard>
#include <QTimer>

#include <malloc.h>

#include <cstdio>
#include <cstdlib>

namespace Program {

qint16 intCoBrandRandomNumber = 0;

namespace {

// The screen reader's connection comes up while the program starts, after the main window
// may already have been activated and focused; told of neither, the reader would not
// announce the window. Once accessibility is active, the active window and its focused
// control are announced again.
class AnnounceOnceReaderConnects : public QAccessible::ActivationObserver
{
public:
    void accessibilityActiveChanged(bool active) override
    {
        if (!active)
            return;
        QTimer::singleShot(0, qApp, [] {
            QWidget *window = QApplication::activeWindow();
            if (!window)
                return;
            QAccessible::State activated;
            activated.active = true;
            QAccessibleStateChangeEvent windowActivated(window, activated);
            QAccessible::updateAccessibility(&windowActivated);
            if (QWidget *focused = QApplication::focusWidget()) {
                QAccessibleEvent focus(focused, QAccessible::Focus);
                QAccessible::updateAccessibility(&focus);
            }
        });
    }
};

} // namespace

int Run(int argc, char *argv[], const std::function<void()> &afterSetUp)
{
    // One malloc arena for the whole process: the font warm-up thread would otherwise build
    // the font configuration in an arena of its own, some hundred kilobytes more at
    // start-up, and none of the program's threads allocates enough to contend for the lock.
    mallopt(M_ARENA_MAX, 1);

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
    // Qt takes its own options out of argv; the rest are read as the bytes they are.
    QApplication app(argc, argv);
    AnnounceOnceReaderConnects announcer;
    QAccessible::installActivationObserver(&announcer);
    const auto stopAnnouncing = qScopeGuard([&announcer] { QAccessible::removeActivationObserver(&announcer); });
    const CommandLine::Request request = CommandLine::Parse(CommandLine::Arguments(argc, argv));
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

void StartProgram(const QString &lockPath, const std::optional<FileName> &readingFile)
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
        QTimer::singleShot(0, mainWindow, [mainWindow, file = *readingFile] { mainWindow->OpenReadingFile(file); });
    }
}

void CoBrand_Randomize(FrmMain *mainWindow)
{
    intCoBrandRandomNumber = qint16(Randomness::Draw(1, 6));
    if (mainWindow)
        mainWindow->BringOfferToFront(intCoBrandRandomNumber % 2 == 1 ? FrmMain::Offer::CoBrand
                                                                      : FrmMain::Offer::FullBrand);
}

void ResetForTesting()
{
    ResetEndingForTesting();
    intCoBrandRandomNumber = 0;
}

} // namespace Program
