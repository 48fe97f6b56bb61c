/*
 * Checks that each WebLinks opener hands exactly one expected address to the desktop's URL
 * handling, and that OpenUrl passes an encoded address through unchanged. It also checks that the
 * two site roots are bare scheme and host, and that the AppStream metainfo links the same pages.
 * init routes http and https to a recorder before every test function, and cleanup removes those
 * routes afterwards, so no browser starts and each test sees only its own openings.
 */
#include "shell/weblinks.h"

#include <QDesktopServices>
#include <QFile>
#include <QHash>
#include <QTest>
#include <QXmlStreamReader>

// Stands in for the desktop's browser: records what the program asked to open.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened.append(url); }
};

class TestWebLinks : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void opener_opensItsPage_data();
    void opener_opensItsPage();
    void openUrl_handsAddressOverUnchanged();
    void sites_areSchemeAndHostOnly();
    void metainfo_linksThePagesTheProgramOpens_data();
    void metainfo_linksThePagesTheProgramOpens();

private:
    UrlRecorder m_recorder;
};

void TestWebLinks::init()
{
    m_recorder.opened.clear();
    // The handler is found by the slot name given as a string, so the recorder's slot must keep
    // the name open and a const QUrl& parameter.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &m_recorder, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &m_recorder, "open");
}

void TestWebLinks::cleanup()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
}

using Opener = void (*)();
// QTest data columns need a registered metatype, so this lets a plain function pointer travel
// through a row.
Q_DECLARE_METATYPE(Opener)

void TestWebLinks::opener_opensItsPage_data()
{
    QTest::addColumn<Opener>("opener");
    QTest::addColumn<QString>("address");
    const QString forum = WebLinks::ForumSite();
    const QString help = WebLinks::HelpSite();
    // Expected addresses are built from ForumSite and HelpSite, so each row pins only the path its
    // opener appends to the site root.
    QTest::newRow("online help") << Opener(WebLinks::OpenOnlineHelp) << forum + "/quorvane/quorvane-help.html";
    QTest::newRow("forum home") << Opener(WebLinks::OpenForumHome) << forum;
    QTest::newRow("download") << Opener(WebLinks::OpenDownloadPage) << forum + "/quorvane/download-quorvane.html";
    QTest::newRow("donate") << Opener(WebLinks::OpenDonatePage) << help + "/donate.html";
    QTest::newRow("full brand") << Opener(WebLinks::OpenFullBrandPage) << help + "/fully-branded.html";
    QTest::newRow("co-brand") << Opener(WebLinks::OpenCoBrandPage) << help + "/co-brand.html";
    QTest::newRow("other programs") << Opener(WebLinks::OpenSoftwaresPage) << forum + "/sablesoftwares";
}

void TestWebLinks::opener_opensItsPage()
{
    QFETCH(Opener, opener);
    QFETCH(QString, address);
    opener();
    // An opener that opened nothing, or opened twice, fails here before any address is compared.
    QCOMPARE(m_recorder.opened.size(), 1);
    QCOMPARE(m_recorder.opened.first().toString(), address);
}

void TestWebLinks::openUrl_handsAddressOverUnchanged()
{
    // StrictMode with %26 and %20 in the query makes any decoding or re-encoding visible in
    // toEncoded: a %26 turned into & would split the query into another parameter.
    const QUrl address = QUrl::fromEncoded("https://forum.example.org/x.php?a=1%26b&c=%20d",
                                           QUrl::StrictMode);
    WebLinks::OpenUrl(address);
    QCOMPARE(m_recorder.opened.size(), 1);
    QCOMPARE(m_recorder.opened.first().toEncoded(), address.toEncoded());
}

void TestWebLinks::sites_areSchemeAndHostOnly()
{
    for (const QString &site : {WebLinks::ForumSite(), WebLinks::HelpSite()}) {
        const QUrl url(site);
        QVERIFY2(url.isValid(), qPrintable(site));
        QVERIFY(url.scheme() == "https" || url.scheme() == "http");
        QVERIFY(!url.host().isEmpty());
        QVERIFY(url.path().isEmpty());
        QVERIFY(!site.endsWith(u'/'));
    }
    // ForumHost must be the tail of the ForumSite string.
    QVERIFY(WebLinks::ForumSite().endsWith(WebLinks::ForumHost()));
}

// Software centres show the AppStream metadata's links beside the program's own: each
// must lead where the program's button or menu item for it leads.
void TestWebLinks::metainfo_linksThePagesTheProgramOpens_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<Opener>("opener");
    QTest::newRow("homepage") << "homepage" << Opener(WebLinks::OpenForumHome);
    QTest::newRow("help") << "help" << Opener(WebLinks::OpenOnlineHelp);
    QTest::newRow("donation") << "donation" << Opener(WebLinks::OpenDonatePage);
}

void TestWebLinks::metainfo_linksThePagesTheProgramOpens()
{
    QFETCH(QString, type);
    QFETCH(Opener, opener);

    // METAINFO_FILE is a path the build defines at compile time.
    QFile file(QStringLiteral(METAINFO_FILE));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    QXmlStreamReader xml(&file);
    QStringList listed;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("url")
            && xml.attributes().value(QLatin1String("type")) == type) {
            // Every url element of the type is collected, so a duplicate entry makes the list
            // longer and fails the final comparison.
            listed.append(xml.readElementText());
        }
    }
    // atEnd also turns true on a parse error, so without this check a broken file would pass with
    // a partial list.
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));

    opener();
    QCOMPARE(m_recorder.opened.size(), 1);
    // The metainfo must list the type exactly once, with text equal to the opened address's string
    // form.
    QCOMPARE(listed, QStringList{m_recorder.opened.first().toString()});
}

QTEST_MAIN(TestWebLinks)
#include "tst_weblinks.moc"
