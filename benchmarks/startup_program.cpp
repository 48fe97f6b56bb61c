// Start-up benchmark of the program itself: the real start-up path of the shipped
// library, ended at the main window's first paint. With --write-settings it instead
// records today as the reminder's date in the settings store and exits, so that a
// prepared settings folder starts the program without the reminder's question.
#include "firstpaint.h"
#include "shell/program.h"
#include "shell/settingsstore.h"

#include <QCoreApplication>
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

    // The program's own entry routine; the first paint of the main window ends the
    // process from inside it, so coming back means nothing was painted to measure.
    Program::Run(argc, argv, [] {
        nameAsProgram();
        FirstPaint::ExitAfterFirstPaintOf(QStringLiteral("frmMain"));
    });
    std::fputs("bench_startup_program: the main window was never painted\n", stderr);
    return EXIT_FAILURE;
}
