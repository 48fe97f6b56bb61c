/*
 * Builds each page address from one of two site roots fixed at build time plus a fixed path, and
 * passes it to OpenUrl; ForumStripText puts the forum's host into the banner caption.
 */
#include "weblinks.h"

#include <QDesktopServices>

namespace WebLinks {

namespace {

// Joins by plain concatenation, so every path starts with '/' and the site has no trailing slash;
// strict parsing leaves a malformed result invalid rather than repaired.
QUrl pageOf(const QString &site, QLatin1String path)
{
    return QUrl(site + path, QUrl::StrictMode);
}

} // namespace

QString ForumSite()
{
    return QStringLiteral(QUORVANE_FORUM_SITE);
}

QString ForumHost()
{
    return QUrl(ForumSite()).host();
}

QString HelpSite()
{
    return QStringLiteral(QUORVANE_HELP_SITE);
}

void OpenUrl(const QUrl &address)
{
    QDesktopServices::openUrl(address);
}

void OpenOnlineHelp()
{
    OpenUrl(pageOf(ForumSite(), QLatin1String("/quorvane/quorvane-help.html")));
}

void OpenForumHome()
{
    // An empty path leaves the site root itself.
    OpenUrl(pageOf(ForumSite(), QLatin1String()));
}

void OpenDownloadPage()
{
    OpenUrl(pageOf(ForumSite(), QLatin1String("/quorvane/download-quorvane.html")));
}

void OpenDonatePage()
{
    OpenUrl(pageOf(HelpSite(), QLatin1String("/donate.html")));
}

void OpenFullBrandPage()
{
    OpenUrl(pageOf(HelpSite(), QLatin1String("/fully-branded.html")));
}

void OpenCoBrandPage()
{
    OpenUrl(pageOf(HelpSite(), QLatin1String("/co-brand.html")));
}

void OpenSoftwaresPage()
{
    OpenUrl(pageOf(ForumSite(), QLatin1String("/sablesoftwares")));
}

QString ForumStripText(bool withFinalStop)
{
    return QStringLiteral("The Most Popular Online Sable Discussion Forum. Click Here To Visit ")
           + ForumHost() + (withFinalStop ? QStringLiteral(" Now.") : QStringLiteral(" Now"));
}

} // namespace WebLinks
