#include "reportlinks.h"

#include <QRegularExpression>

namespace ReportLinks {

namespace {

// Punctuation that ends a sentence or closes a bracket or quote is not part of the address.
bool isTrailingPunctuation(QChar ch)
{
    return QStringView(u".,;:!?)]}'\"").contains(ch);
}

QUrl targetOf(const QString &address)
{
    // www. addresses carry no scheme; the browser needs one.
    const bool bare = address.startsWith(QLatin1String("www."), Qt::CaseInsensitive);
    QUrl url(bare ? QStringLiteral("http://") + address : address, QUrl::TolerantMode);
    url.setScheme(url.scheme().toLower());
    if (!url.isValid() || url.host().isEmpty()
        || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        return QUrl();
    // A user part before the host ("www.bank.example@evil.example") makes the text read as
    // one site while the link opens another; even an empty one ("http://@host") is refused.
    if (url.authority().contains(u'@'))
        return QUrl();
    return url;
}

} // namespace

QList<Link> FindLinks(const QString &line)
{
    static const QRegularExpression address(
        QStringLiteral("(?<!\\S)(?:https?://|www\\.)\\S+"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);

    QList<Link> links;
    for (const QRegularExpressionMatch &match : address.globalMatch(line)) {
        QString text = match.captured();
        while (!text.isEmpty() && isTrailingPunctuation(text.back()))
            text.chop(1);
        if (text.size() > MaxLinkLength)
            continue;
        const QUrl target = targetOf(text);
        if (target.isEmpty())
            continue;
        links.append({match.capturedStart(), text.size(), target});
    }
    return links;
}

} // namespace ReportLinks
