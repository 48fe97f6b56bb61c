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

// "scheme://" with a scheme as addresses spell it: a letter, then letters, digits, '+',
// '-' or '.'. "notes:2024.qvr" has no "//" and stays a file name.
bool isAddress(QByteArrayView argument)
{
    // ASCII only, whatever the locale says about the bytes above it.
    const auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    const qsizetype colon = argument.indexOf(':');
    if (colon < 1 || !argument.sliced(colon + 1).startsWith("//") || !isLetter(argument[0]))
        return false;
    for (const char c : argument.first(colon)) {
        if (!isLetter(c) && !isDigit(c) && c != '+' && c != '-' && c != '.')
            return false;
    }
    return true;
}

// What one file argument names; nothing for an address the program cannot open.
std::optional<FileName> namedFile(const QByteArray &argument)
{
    if (argument.startsWith("file://"))
        return FileName::fromFileAddress(argument);
    if (isAddress(argument))
        return std::nullopt;
    return FileName(argument);
}

} // namespace

QString UsageLine()
{
    return QStringLiteral("Usage: quorvane [--help] [--version] [FILE]");
}

std::optional<int> AnswerEarly(int argc, char *argv[])
{
    // The scan stops at "--", so a file named --help placed after it is not taken as an option.
    // The first matching option found decides the output.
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
    // The i + 1 < argc bound means -platform counts only when a value could follow it; a final
    // -platform with nothing after it is ignored.
    for (int i = 1; i + 1 < argc && !isEnd(argv[i]); ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return true;
    }
    return false;
}

QByteArrayList Arguments(int argc, char *argv[])
{
    QByteArrayList arguments;
    // Also stops at the first null entry, even when argc counts further.
    for (int i = 0; i < argc && argv[i]; ++i)
        arguments.append(QByteArray(argv[i]));
    return arguments;
}

Request Parse(const QByteArrayList &arguments)
{
    Request request;
    QByteArrayList files;
    bool optionsEnded = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QByteArray &argument = arguments.at(i);
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && argument.size() > 1 && argument.startsWith('-')) {
            request.valid = false; // an option neither Qt nor the program knows
        } else {
            files.append(argument);
        }
    }
    // Two or more file arguments make the request invalid, and readingFile then stays empty.
    if (files.size() > 1)
        request.valid = false;
    if (request.valid && !files.isEmpty()) {
        request.readingFile = namedFile(files.first());
        request.valid = request.readingFile.has_value();
    }
    return request;
}

int RefuseUsage()
{
    std::fprintf(stderr, "%s\n", qPrintable(UsageLine()));
    return MisuseStatus;
}

} // namespace CommandLine
