// Start-up benchmark of the program itself: the real start-up path of the shipped
// library, ended at the main window's first paint. With --write-settings it instead
// records today as the reminder's date in the settings store and exits, so that a
// prepared settings folder starts the program without the reminder's question.
#include "firstpaint.h"
#include "shell/commandline.h"
#include "shell/program.h"
#include "shell/settingsstore.h"
#include "shell/shutdownsignals.h"

#include <QApplication>
#include <QDate>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Same store and file name as the program's, whatever this executable is called.
void nameAsProgram()
{
    QCoreApplication::setApplicationName(QStringLiteral("quorvane"));
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 2 && std::strcmp(argv[1], "--write-settings") == 0) {
        QCoreApplication app(argc, argv);
        nameAsProgram();
        SettingsStore::WriteEntry(QStringLiteral("Duration"), QDate::currentDate().toString(Qt::ISODate));
        return SettingsStore::ReadEntry(QStringLiteral("Duration")).isEmpty() ? EXIT_FAILURE : EXIT_SUCCESS;
    }

    // From here on as the program's own entry point does, step for step.
    if (const auto status = CommandLine::AnswerEarly(argc, argv))
        return *status;
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !CommandLine::NamesPlatform(argc, argv)) {
        std::fputs("bench_startup_program: no graphical display found\n", stderr);
        return EXIT_FAILURE;
    }

    ShutdownSignals::Install();
    QApplication app(argc, argv);
    const CommandLine::Request request = CommandLine::Parse(QCoreApplication::arguments());
    if (!request.valid)
        return CommandLine::RefuseUsage();
    QGuiApplication::setDesktopFileName(QStringLiteral(QUORVANE_APP_ID));
    QApplication::setQuitOnLastWindowClosed(false);
    nameAsProgram();

    FirstPaint::ExitAfterFirstPaintOf(QStringLiteral("frmMain"));
    Program::StartProgram(request.readingFile);
    if (Program::IsEnding())
        return EXIT_FAILURE; // another copy was running: nothing to measure
    return app.exec();
}
