#include "commandline.h"

#include <cstdio>
#include <cstring>

namespace CommandLine {

namespace {

constexpr int MisuseStatus = 2;

const char HelpText[] =
    "Usage: quorvane [OPTION] [FILE]\n"
    "Gives a career reading from a name and a birth date. FILE is a saved reading\n"
    "(*.qvr) to open at start-up.\n"
    "\n"
    "  -h, --help     show this help and exit\n"
    "      --version  show the version and exit\n"
    "\n"
    "Qt's own options, such as -platform NAME or -style NAME, are accepted too.\n";

bool isEnd(const char *argument)
{
    return std::strcmp(argument, "--") == 0;
}

} // namespace

QString UsageLine()
{
    return QStringLiteral("Usage: quorvane [--help] [--version] [FILE]");
}

std::optional<int> AnswerEarly(int argc, char *argv[])
{
    for (int i = 1; i < argc && !isEnd(argv[i]); ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(HelpText, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("quorvane %s\n", QUORVANE_VERSION);
            return 0;
        }
    }
    return std::nullopt;
}

bool NamesPlatform(int argc, char *argv[])
{
    for (int i = 1; i + 1 < argc && !isEnd(argv[i]); ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return true;
    }
    return false;
}

Request Parse(const QStringList &arguments)
{
    Request request;
    QStringList files;
    bool optionsEnded = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (!optionsEnded && argument == QLatin1String("--")) {
            optionsEnded = true;
        } else if (!optionsEnded && argument.size() > 1 && argument.startsWith(QLatin1Char('-'))) {
            request.valid = false; // an option neither Qt nor the program knows
        } else {
            files.append(argument);
        }
    }
    if (files.size() > 1)
        request.valid = false;
    if (request.valid && !files.isEmpty())
        request.readingFile = files.first();
    return request;
}

int RefuseUsage()
{
    std::fprintf(stderr, "%s\n", qPrintable(UsageLine()));
    return MisuseStatus;
}

} // namespace CommandLine
