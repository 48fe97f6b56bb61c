#pragma once

#include "report/filename.h"

#include <QByteArrayList>
#include <QString>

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
    std::optional<FileName> readingFile;
};

// The arguments exactly as the process got them, bytes and all (Qt's own list is text,
// which loses the bytes of a file name that is not UTF-8).
QByteArrayList Arguments(int argc, char *argv[]);

// The arguments left after Qt's own, the program's name first. "--" ends the options. A
// "file://" address names a local file; any other "scheme://" address is refused.
Request Parse(const QByteArrayList &arguments);

// Writes the one-line usage to standard error and gives the exit status for misuse.
int RefuseUsage();

QString UsageLine();

} // namespace CommandLine
