#include "shell/commandline.h"
#include "shell/program.h"
#include "shell/shutdownsignals.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[])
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
    QApplication app(argc, argv);
    const CommandLine::Request request = CommandLine::Parse(QCoreApplication::arguments());
    if (!request.valid)
        return CommandLine::RefuseUsage();
    QGuiApplication::setDesktopFileName(QStringLiteral(QUORVANE_APP_ID));
    // The program ends only through its exit screen, never because a window closed.
    QApplication::setQuitOnLastWindowClosed(false);

    Program::StartProgram(request.readingFile);
    if (Program::IsEnding())
        return EXIT_SUCCESS;
    return app.exec();
}
