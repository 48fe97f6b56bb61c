// The command line: any argument vector is parsed without a crash and without a word on
// standard output unless --help or --version asks for one; at most one file is opened,
// its name kept byte for byte or, from a file:// address, decoded into bytes; and nothing
// after "--" is taken for an option.
#include "fuzzsupport.h"

#include "shell/commandline.h"

#include <QByteArrayList>

#include <cctype>

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace {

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
QByteArrayList argumentsOf(const uint8_t *data, size_t size)
{
    QByteArrayList arguments{QByteArrayLiteral("quorvane")};
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    if (!bytes.isEmpty())
        arguments += bytes.split('\0');
    return arguments;
}

// The early checks read the raw vector, as main() hands it over.
struct RawVector
{
    explicit RawVector(QByteArrayList arguments)
        : m_arguments(std::move(arguments))
    {
        for (QByteArray &argument : m_arguments)
            m_pointers.push_back(argument.data());
        m_pointers.push_back(nullptr);
    }
    int argc() const { return int(m_pointers.size()) - 1; }
    char **argv() { return m_pointers.data(); }

private:
    QByteArrayList m_arguments;
    std::vector<char *> m_pointers;
};

// Where the options end: the index of the first "--", or the size.
qsizetype endOfOptions(const QByteArrayList &arguments)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments.at(i) == "--")
            return i;
    }
    return arguments.size();
}

void checkEarly(const QByteArrayList &arguments)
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

CommandLine::Request parsedQuietly(const QByteArrayList &arguments)
{
    CapturedOutput output;
    const CommandLine::Request request = CommandLine::Parse(arguments);
    FUZZ_REQUIRE(output.restore() == 0);
    return request;
}

// "scheme://" at the start, the scheme a letter and then letters, digits, '+', '-' or '.'.
bool isAddress(const QByteArray &argument)
{
    const qsizetype colon = argument.indexOf("://");
    if (colon < 1 || !std::isalpha(uchar(argument.at(0))) || argument.indexOf(':') != colon)
        return false;
    for (qsizetype i = 0; i < colon; ++i) {
        const uchar c = uchar(argument.at(i));
        if (c > 0x7F || !(std::isalnum(c) || c == '+' || c == '-' || c == '.'))
            return false;
    }
    return true;
}

// The local file a "file://" address names, worked out apart from the program: the host
// empty or "localhost" in any case, the path from its first '/' to a '?' or '#', every
// escape two hex digits; nothing otherwise, or when the bytes would hold a NUL.
std::optional<QByteArray> fileOfAddress(const QByteArray &address)
{
    QByteArray rest = address.mid(7);
    for (const char end : {'?', '#'}) {
        if (const qsizetype at = rest.indexOf(end); at >= 0)
            rest.truncate(at);
    }
    const qsizetype slash = rest.indexOf('/');
    if (slash < 0 || (slash > 0 && rest.first(slash).toLower() != "localhost"))
        return std::nullopt;
    const QByteArray path = rest.sliced(slash);
    static const QByteArray hexDigits = "0123456789abcdefABCDEF";
    QByteArray bytes;
    for (qsizetype i = 0; i < path.size(); ++i) {
        if (path.at(i) != '%') {
            bytes.append(path.at(i));
            continue;
        }
        if (i + 2 >= path.size() || !hexDigits.contains(path.at(i + 1)) || !hexDigits.contains(path.at(i + 2)))
            return std::nullopt;
        bytes.append(char(path.mid(i + 1, 2).toInt(nullptr, 16)));
        i += 2;
    }
    if (bytes.contains('\0'))
        return std::nullopt;
    return bytes;
}

void checkParse(const QByteArrayList &arguments)
{
    const CommandLine::Request request = parsedQuietly(arguments);
    const qsizetype end = arguments.indexOf("--", 1);
    const QByteArrayList options = arguments.mid(1, end < 0 ? -1 : end - 1);
    const QByteArrayList tail = end < 0 ? QByteArrayList() : arguments.mid(end + 1);

    // The one file argument, when there is exactly one and no unknown option.
    QByteArrayList files = tail;
    bool unknownOption = false;
    for (const QByteArray &argument : options) {
        if (argument.size() > 1 && argument.startsWith('-'))
            unknownOption = true;
        else
            files.append(argument);
    }
    if (unknownOption || files.size() > 1) {
        FUZZ_REQUIRE(!request.valid && !request.readingFile);
    } else if (files.isEmpty()) {
        FUZZ_REQUIRE(request.valid && !request.readingFile);
    } else if (const QByteArray &file = files.first(); file.startsWith("file://")) {
        // A file:// address opens the local file it names, and nothing else is opened.
        const std::optional<QByteArray> named = fileOfAddress(file);
        FUZZ_REQUIRE(request.valid == named.has_value());
        FUZZ_REQUIRE(request.readingFile.has_value() == named.has_value());
        if (named)
            FUZZ_REQUIRE(request.readingFile->bytes() == *named);
    } else if (isAddress(file)) {
        // Any other address is no file at all.
        FUZZ_REQUIRE(!request.valid && !request.readingFile);
    } else {
        // A file name is kept byte for byte, whatever text it is or is not.
        FUZZ_REQUIRE(request.valid && request.readingFile && request.readingFile->bytes() == file);
    }

    // Nothing after "--" is an option: a dash put before every argument there that is no
    // address changes nothing but that argument.
    if (end >= 0) {
        QByteArrayList dashed = arguments.mid(0, end + 1);
        for (const QByteArray &argument : tail)
            dashed.append(argument.contains("://") ? argument : '-' + argument);
        const CommandLine::Request same = parsedQuietly(dashed);
        FUZZ_REQUIRE(same.valid == request.valid);
        FUZZ_REQUIRE(same.readingFile.has_value() == request.readingFile.has_value());
    }

    // At most one file: one more, after the options, is one too many when there was one.
    QByteArrayList more = arguments;
    if (end < 0)
        more.append("--");
    more.append("extra.qvr");
    const CommandLine::Request withMore = parsedQuietly(more);
    if (request.readingFile)
        FUZZ_REQUIRE(!withMore.valid && !withMore.readingFile);
    else if (request.valid)
        FUZZ_REQUIRE(withMore.valid && withMore.readingFile && withMore.readingFile->bytes() == "extra.qvr");
    else
        FUZZ_REQUIRE(!withMore.valid && !withMore.readingFile);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QtMessageHandler previous = qInstallMessageHandler(noMessages);
    Q_UNUSED(previous);
    const QByteArrayList arguments = argumentsOf(data, size);
    checkEarly(arguments);
    checkParse(arguments);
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
        {"notes:2024.qvr"},
        {"file:///home/user/reading.qvr"},
        {"file://localhost/home/user/caf%E9%202.qvr?x#y"},
        {"--", "file://LOCALHOST/a%2f%00b"},
        {"file://host/reading.qvr"},
        {"file:///bad%2"},
        {"file:///bad%2g.qvr"},
        {"file:///notes#1.qvr"},
        {"FILE:///reading.qvr"},
        {"https://example.org/reading.qvr"},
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
