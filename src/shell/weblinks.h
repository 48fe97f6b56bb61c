#pragma once

#include <QString>
#include <QUrl>

// The vendor's web pages. Every jump to the web goes through OpenUrl, which hands the
// address to the desktop's default browser; the program itself never uses the network.
namespace WebLinks {

QString ForumSite(); // scheme and host, no trailing slash
QString ForumHost(); // host only, as shown to the user
QString HelpSite();

// Asks the desktop to open the address and returns at once; nothing is reported
// whether or not a browser opens.
void OpenUrl(const QUrl &address);

void OpenOnlineHelp();
void OpenForumHome();
void OpenDownloadPage();
void OpenDonatePage();
void OpenFullBrandPage();
void OpenCoBrandPage();
void OpenSoftwaresPage();

// The forum strip along the top of the windows; the result window's copy has no final stop.
QString ForumStripText(bool withFinalStop = true);

} // namespace WebLinks
