// Links in the report's text: whatever a name holds, every link found lies inside the
// text, starts as a web address does, keeps to its own stretch of it, and opens an http or
// https address with a host and without a user part.
#include "fuzzsupport.h"

#include "report/reportdocument.h"
#include "report/reportlinks.h"
#include "shell/weblinks.h"

#include <QUrl>

namespace {

// An input whose first byte is even is UTF-8 text; one whose first byte is odd gives the
// UTF-16 code units themselves, lone surrogates and all.
QString textOf(const uint8_t *data, size_t size)
{
    if (size == 0)
        return {};
    const auto *rest = reinterpret_cast<const char *>(data + 1);
    const qsizetype length = qsizetype(size - 1);
    if ((data[0] & 1) == 0)
        return QString::fromUtf8(rest, length);
    QString text;
    for (qsizetype i = 0; i + 1 < length; i += 2)
        text.append(QChar(char16_t(uchar(rest[i]) | (uchar(rest[i + 1]) << 8))));
    return text;
}

bool startsAsAddress(QStringView text)
{
    for (const char *start : {"http://", "https://", "www."}) {
        if (text.startsWith(QLatin1String(start), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// What a press on the link hands the browser: an http(s) address with a host, and no user
// part to make the text read as one site while another opens.
void checkTarget(const QUrl &target)
{
    FUZZ_REQUIRE(target.isValid());
    FUZZ_REQUIRE(target.scheme() == QLatin1String("http") || target.scheme() == QLatin1String("https"));
    FUZZ_REQUIRE(!target.host().isEmpty());
    FUZZ_REQUIRE(target.userInfo().isEmpty());
    FUZZ_REQUIRE(!target.authority().contains(u'@'));
    // The browser gets the address as text and parses it afresh.
    const QUrl reparsed(QString::fromLatin1(target.toEncoded()), QUrl::StrictMode);
    FUZZ_REQUIRE(reparsed.isValid());
    FUZZ_REQUIRE(reparsed.host() == target.host());
    FUZZ_REQUIRE(reparsed.userInfo().isEmpty());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = textOf(data, size);
    qsizetype previousEnd = 0;
    for (const ReportLinks::Link &link : ReportLinks::FindLinks(text)) {
        FUZZ_REQUIRE(link.start >= previousEnd);
        FUZZ_REQUIRE(link.length > 0 && link.length <= ReportLinks::MaxLinkLength);
        FUZZ_REQUIRE(link.start + link.length <= text.size());
        const QStringView shown = QStringView(text).sliced(link.start, link.length);
        FUZZ_REQUIRE(startsAsAddress(shown));
        // A word of its own: "mywww.example.org" holds no link.
        FUZZ_REQUIRE(link.start == 0 || text.at(link.start - 1).isSpace());
        FUZZ_REQUIRE(!QStringView(u".,;:!?)]}'\"").contains(shown.back()));
        checkTarget(link.target);
        previousEnd = link.start + link.length;
    }
    return 0;
}

QList<QByteArray> FuzzSeeds()
{
    // The report's own lines, with names that hold addresses of every kind.
    const QStringList names = {
        QStringLiteral("Mary Smith"),
        QStringLiteral("Mary www.example.org/a?b=1#c."),
        QStringLiteral("HTTPS://Forum.Example.org/X, http://a.example/x.html)"),
        QStringLiteral("www.bank.example@evil.example https://user:password@evil.example/"),
        QStringLiteral("http://[::1]:8080/ https://xn--bcher-kva.example/ www.b\u00fccher.example"),
        QStringLiteral("javascript:alert(1)//http://a.example file:///etc/passwd"),
    };
    QList<QByteArray> seeds;
    seeds.append(Fuzz::Plain(ReportDocument::FooterLine(WebLinks::ForumSite()).toUtf8()));
    // The longest address opened, and one character more.
    const QByteArray longest = "http://a.example/" + QByteArray(ReportLinks::MaxLinkLength - 17, 'x');
    seeds.append(Fuzz::Plain("Name: " + longest + " " + longest + "x"));
    for (const QString &name : names) {
        seeds.append(Fuzz::Plain((QStringLiteral("Name: ") + name).toUtf8()));
        QByteArray units(1, '\1');
        for (const QChar ch : name)
            units += char(ch.unicode() & 0xFF) + QByteArray(1, char(ch.unicode() >> 8));
        seeds.append(units);
    }
    return seeds;
}
