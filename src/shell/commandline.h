#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The program's command line: at most one saved reading to open, plus --help and
// --version. Qt's own options (-platform, -style, -session ...) are left to Qt: the
// early answers are read before the application object exists, the rest after it has
// taken its own options out.
namespace CommandLine {

// Answers --help or --version on standard output; the exit status when the program
// should end here. Needs no display.
std::optional<int> AnswerEarly(int argc, char *argv[]);

// True when a platform plugin is named on the command line, so Qt needs no display
// variable to start.
bool NamesPlatform(int argc, char *argv[]);

struct Request
{
    bool valid = true;
    std::optional<QString> readingFile;
};

// The arguments left after Qt's own, the program's name first. "--" ends the options.
Request Parse(const QStringList &arguments);

// Writes the one-line usage to standard error and gives the exit status for misuse.
int RefuseUsage();

QString UsageLine();

} // namespace CommandLine
