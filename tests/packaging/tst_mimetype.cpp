#include "report/codepage1252.h"
#include "report/scrambler.h"

#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// Installs the program's MIME package into a private data folder the way a package
// installation does, and asks Qt's MIME database what a saved reading is.
class TestMimeType : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void file_isNamedByItsExtension_data();
    void file_isNamedByItsExtension();
    void type_describesSavedReadings();

private:
    QTemporaryDir m_dataHome;
    QTemporaryDir m_files;
};

namespace {

const QString ReadingType = QStringLiteral("application/x-quorvane-reading");

// A reading as the program saves it: four scrambled Windows-1252 lines ending in CR LF.
QByteArray savedReading()
{
    QByteArray bytes;
    for (const char *value : {"Ann", "March", "21", "1990"})
        bytes += CodePage1252::fromUnicode(modHelp::ScrambleText(QLatin1String(value))) + "\r\n";
    return bytes;
}

} // namespace

void TestMimeType::initTestCase()
{
    QVERIFY(m_dataHome.isValid());
    QVERIFY(m_files.isValid());

    const QString packages = m_dataHome.filePath(QStringLiteral("mime/packages"));
    QVERIFY(QDir().mkpath(packages));
    QVERIFY(QFile::copy(QStringLiteral(MIME_PACKAGE), packages + QStringLiteral("/quorvane.xml")));

    const QString updater = QStandardPaths::findExecutable(QStringLiteral("update-mime-database"));
    QVERIFY2(!updater.isEmpty(), "update-mime-database is missing (Debian package shared-mime-info)");
    QProcess update;
    update.setProcessChannelMode(QProcess::ForwardedChannels);
    update.start(updater, {m_dataHome.filePath(QStringLiteral("mime"))});
    QVERIFY(update.waitForFinished(60000));
    QCOMPARE(update.exitStatus(), QProcess::NormalExit);
    QCOMPARE(update.exitCode(), 0);

    // QMimeDatabase reads its folders once, at its first use, and nothing before this
    // point has used it. The system folders stay in place, as on a desktop, so the
    // program's type must also hold its own among all the others.
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_dataHome.path()));
}

void TestMimeType::file_isNamedByItsExtension_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("type");

    QTest::newRow("saved reading") << "Ann.qvr" << ReadingType;
    QTest::newRow("dots in the name") << "reading.1990.qvr" << ReadingType;
    // The program refuses these, so the file manager must not offer them to it.
    QTest::newRow("capital extension") << "Ann.QVR" << "text/plain";
    QTest::newRow("another extension") << "Ann.qvr.txt" << "text/plain";
}

void TestMimeType::file_isNamedByItsExtension()
{
    QFETCH(QString, fileName);
    QFETCH(QString, type);

    QFile file(m_files.filePath(fileName));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.write(savedReading()) > 0);
    file.close();

    QCOMPARE(QMimeDatabase().mimeTypeForFile(file.fileName()).name(), type);
}

void TestMimeType::type_describesSavedReadings()
{
    const QMimeType type = QMimeDatabase().mimeTypeForName(ReadingType);
    QVERIFY(type.isValid());
    QCOMPARE(type.comment(), QStringLiteral("Quorvane saved reading"));
    QCOMPARE(type.globPatterns(), QStringList{QStringLiteral("*.qvr")});
    // A text editor remains on offer for it.
    QVERIFY(type.inherits(QStringLiteral("text/plain")));
    // File managers show the program's icon, installed under the application id.
    QCOMPARE(type.iconName(), QStringLiteral(QUORVANE_APP_ID));
}

QTEST_GUILESS_MAIN(TestMimeType)
#include "tst_mimetype.moc"
