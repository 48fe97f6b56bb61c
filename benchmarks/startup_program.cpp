// Start-up benchmark of the program itself: the real start-up path of the shipped
// library, ended at the main window's first paint. With --write-settings it instead
// records today as the reminder's date in the settings store and exits, so that a
// prepared settings folder starts the program without the reminder's question.
#include "firstpaint.h"
#include "shell/program.h"
#include "shell/settingsstore.h"

#include <QApplication>
#include <QDate>

#include <cstdlib>
#include <cstring>

int main(int argc, char *argv[])
{
    if (argc == 2 && std::strcmp(argv[1], "--write-settings") == 0) {
        QCoreApplication app(argc, argv);
        // Same store and file name as the program's, whatever this executable is called.
        QCoreApplication::setApplicationName(QStringLiteral("quorvane"));
        SettingsStore::WriteEntry(QStringLiteral("Duration"), QDate::currentDate().toString(Qt::ISODate));
        return SettingsStore::ReadEntry(QStringLiteral("Duration")).isEmpty() ? EXIT_FAILURE : EXIT_SUCCESS;
    }

    // As the program's own entry point does.
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("quorvane"));
    QApplication::setQuitOnLastWindowClosed(false);
    QCoreApplication::setApplicationName(QStringLiteral("quorvane"));

    FirstPaint::ExitAfterFirstPaintOf(QStringLiteral("frmMain"));
    Program::StartProgram();
    if (Program::IsEnding())
        return EXIT_FAILURE; // another copy was running: nothing to measure
    return app.exec();
}
