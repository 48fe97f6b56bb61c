#pragma once

#include <QList>
#include <QString>
#include <QUrl>

// Web addresses in the report's text. Only http, https and www. addresses count: a name
// holding any other scheme (file:, javascript:, smb: ...) stays plain text.
namespace ReportLinks {

// Longer addresses are not opened.
inline constexpr int MaxLinkLength = 1023;

struct Link
{
    qsizetype start = 0; // in characters of the text searched
    qsizetype length = 0;
    QUrl target; // what a press on the link opens

    friend bool operator==(const Link &, const Link &) = default;
};

// The links in one line of text: each a run of non-space characters that starts with
// "http://", "https://" or "www." in any letter case, without trailing punctuation. An
// address with a user part before its host (user@host, user:password@host) is no link.
QList<Link> FindLinks(const QString &line);

} // namespace ReportLinks
