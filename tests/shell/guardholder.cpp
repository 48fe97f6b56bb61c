// A stand-in for a copy of the program, for the single-instance tests. It prints
// "ready", waits for a line on standard input so that several copies can be released
// together, asks the guard about the lock file named on its command line and prints
// "running" or "refused". A running copy keeps the lock until its input closes or it
// is killed.
#include "shell/singleinstance.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: guardholder LOCKFILE\n", stderr);
        return 2;
    }
    const QString lockPath = QString::fromLocal8Bit(argv[1]);

    std::puts("ready");
    std::fflush(stdout);
    char line[16];
    if (!std::fgets(line, sizeof line, stdin))
        return 1;

    const bool refused = SingleInstance::AnotherCopyIsRunning(lockPath);
    std::puts(refused ? "refused" : "running");
    std::fflush(stdout);
    if (refused)
        return 0;

    while (std::fgets(line, sizeof line, stdin)) {
    }
    return 0;
}
