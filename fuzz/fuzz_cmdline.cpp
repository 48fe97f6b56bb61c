// The command line: any argument vector is parsed without a crash and without a word on
// standard output unless --help or --version asks for one; at most one file is opened,
// and nothing after "--" is taken for an option.
#include "fuzzsupport.h"

#include "shell/commandline.h"

#include <QStringList>

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace {

const QString EndOfOptions = QStringLiteral("--");

// Standard output goes to a file in memory while the parser runs: what the parser prints
// is checked, never shown. Standard error stays, for the sanitizers' reports.
class CapturedOutput
{
public:
    CapturedOutput()
    {
        static const int capture = ::memfd_create("quorvane-fuzz-stdout", MFD_CLOEXEC);
        if (capture < 0 || std::fflush(stdout) != 0 || ::ftruncate(capture, 0) != 0)
            std::abort();
        m_capture = capture;
        m_saved = ::dup(STDOUT_FILENO);
        if (m_saved < 0 || ::dup2(m_capture, STDOUT_FILENO) < 0)
            std::abort();
    }
    ~CapturedOutput() { restore(); }

    // The bytes printed; standard output is back in place after this.
    qint64 restore()
    {
        if (m_saved >= 0) {
            std::fflush(stdout);
            ::dup2(m_saved, STDOUT_FILENO);
            ::close(m_saved);
            m_saved = -1;
            struct stat info {};
            if (::fstat(m_capture, &info) != 0)
                std::abort();
            m_size = info.st_size;
            ::lseek(m_capture, 0, SEEK_SET);
        }
        return m_size;
    }

private:
    int m_capture = -1;
    int m_saved = -1;
    qint64 m_size = 0;
};

// Any Qt message would reach standard error; the parser has nothing to say there.
void noMessages(QtMsgType, const QMessageLogContext &, const QString &message)
{
    std::fprintf(stderr, "unexpected message: %s\n", qPrintable(message));
    std::abort();
}

// The arguments, the program's name first, split at NUL bytes as the kernel would pass them.
QList<QByteArray> argumentsOf(const uint8_t *data, size_t size)
{
    QList<QByteArray> arguments{QByteArrayLiteral("quorvane")};
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    if (!bytes.isEmpty())
        arguments += bytes.split('\0');
    return arguments;
}

QStringList decoded(const QList<QByteArray> &arguments)
{
    QStringList result;
    for (const QByteArray &argument : arguments)
        result.append(QString::fromLocal8Bit(argument));
    return result;
}

// The early checks read the raw vector, as main() hands it over.
struct RawVector
{
    explicit RawVector(QList<QByteArray> arguments)
        : m_arguments(std::move(arguments))
    {
        for (QByteArray &argument : m_arguments)
            m_pointers.push_back(argument.data());
        m_pointers.push_back(nullptr);
    }
    int argc() const { return int(m_pointers.size()) - 1; }
    char **argv() { return m_pointers.data(); }

private:
    QList<QByteArray> m_arguments;
    std::vector<char *> m_pointers;
};

// Where the options end: the index of the first "--", or the size.
qsizetype endOfOptions(const QList<QByteArray> &arguments)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments.at(i) == "--")
            return i;
    }
    return arguments.size();
}

void checkEarly(const QList<QByteArray> &arguments)
{
    RawVector vector(arguments);
    const qsizetype end = endOfOptions(arguments);
    bool asked = false;
    for (qsizetype i = 1; i < end; ++i) {
        const QByteArray &argument = arguments.at(i);
        asked = asked || argument == "--help" || argument == "-h" || argument == "--version";
    }

    CapturedOutput output;
    const std::optional<int> answer = CommandLine::AnswerEarly(vector.argc(), vector.argv());
    const qint64 printed = output.restore();
    FUZZ_REQUIRE(answer.has_value() == asked);
    FUZZ_REQUIRE(!answer || *answer == 0);
    FUZZ_REQUIRE((printed > 0) == asked);

    // A platform is named by its option before "--", followed by one more argument.
    bool named = false;
    for (qsizetype i = 1; i < end && i + 1 < arguments.size(); ++i)
        named = named || arguments.at(i) == "-platform" || arguments.at(i) == "--platform";
    CapturedOutput quiet;
    const bool names = CommandLine::NamesPlatform(vector.argc(), vector.argv());
    FUZZ_REQUIRE(quiet.restore() == 0);
    FUZZ_REQUIRE(names == named);
}

CommandLine::Request parsedQuietly(const QStringList &arguments)
{
    CapturedOutput output;
    const CommandLine::Request request = CommandLine::Parse(arguments);
    FUZZ_REQUIRE(output.restore() == 0);
    return request;
}

void checkParse(const QStringList &arguments)
{
    const CommandLine::Request request = parsedQuietly(arguments);
    const qsizetype end = arguments.indexOf(EndOfOptions, 1);
    const QStringList tail = end < 0 ? QStringList() : arguments.mid(end + 1);

    // A file to open is one of the arguments, and no option before "--".
    if (request.readingFile) {
        FUZZ_REQUIRE(request.valid);
        const qsizetype at = arguments.indexOf(*request.readingFile, 1);
        FUZZ_REQUIRE(at >= 1);
        FUZZ_REQUIRE(tail.contains(*request.readingFile) || request.readingFile->size() <= 1
                     || !request.readingFile->startsWith(u'-'));
    }

    // Nothing after "--" is an option: dashes put before every argument there change nothing.
    if (end >= 0) {
        QStringList dashed = arguments.mid(0, end + 1);
        for (const QString &argument : tail)
            dashed.append(u'-' + argument);
        const CommandLine::Request same = parsedQuietly(dashed);
        FUZZ_REQUIRE(same.valid == request.valid);
        FUZZ_REQUIRE(same.readingFile.has_value() == request.readingFile.has_value());
    }

    // At most one file: one more, after the options, is one too many when there was one.
    QStringList more = arguments;
    if (end < 0)
        more.append(EndOfOptions);
    more.append(QStringLiteral("extra.qvr"));
    const CommandLine::Request withMore = parsedQuietly(more);
    if (request.readingFile)
        FUZZ_REQUIRE(!withMore.valid && !withMore.readingFile);
    else if (request.valid)
        FUZZ_REQUIRE(withMore.valid && withMore.readingFile == QStringLiteral("extra.qvr"));
    else
        FUZZ_REQUIRE(!withMore.valid && !withMore.readingFile);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QtMessageHandler previous = qInstallMessageHandler(noMessages);
    Q_UNUSED(previous);
    const QList<QByteArray> arguments = argumentsOf(data, size);
    checkEarly(arguments);
    checkParse(decoded(arguments));
    return 0;
}

QList<QByteArray> FuzzSeeds()
{
    const QList<QList<QByteArray>> vectors = {
        {"reading.qvr"},
        {"--help"},
        {"-h"},
        {"--version"},
        {"-platform", "offscreen", "reading.qvr"},
        {"--", "-reading.qvr"},
        {"--", "--", "--help"},
        {"-", "--unknown"},
        {"a.qvr", "b.qvr"},
        {"caf\xe9.qvr"},
        {"file:///home/user/reading.qvr"},
    };
    QList<QByteArray> seeds;
    for (const QList<QByteArray> &vector : vectors) {
        QByteArray seed;
        for (const QByteArray &argument : vector)
            seed += argument + '\0';
        seed.chop(1);
        seeds.append(seed);
    }
    return seeds;
}
