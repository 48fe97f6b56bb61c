#include "../support/ariesreport.h"
#include "../support/pdftext.h"

#include "report/reportdocument.h"
#include "shell/weblinks.h"

#include <QDir>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

// Prints through a real print server, the way the program finds any printer: as the
// system's default printer. The server is the tests' own (tests/support/print-capture.sh),
// with one queue that keeps every job as a file and is nobody's default. Each case runs
// the program's printing in a process of its own (printrunner), since the print system's
// client library reads where its server is once per process, and with a home folder of
// its own, which holds no user's choice of default printer.
class TestRealPrinter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void print_notPossible_saysWhyAndPrintsNothing_data();
    void print_notPossible_saysWhyAndPrintsNothing();
    void print_onDefaultQueue_oneJobAndPdfReadsTheSame();

private:
    struct Result
    {
        int exitCode = -1;
        QString output;
        QString errors;
    };
    static Result run(const QString &program, const QStringList &arguments,
                      const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment());
    static Result runCaptureScript(const QStringList &arguments);
    // An administration command (cupsaccept, cupsreject) on the queue of the tests' server.
    Result runQueueCommand(const QString &command) const;
    // printrunner under the given print settings: "no server", "server" (the queue is there,
    // not the default), "default" (PRINTER names it), "default, no spool folder",
    // "default, refusing jobs" (the queue is set not to accept any).
    Result runPrinting(const QString &settings, const QStringList &arguments = {}) const;
    QStringList jobs() const;

    QTemporaryDir m_home;
    QString m_server;
    QString m_queue;
    QString m_jobs;
    bool m_stopServerAfter = false;
};

TestRealPrinter::Result TestRealPrinter::run(const QString &program, const QStringList &arguments,
                                             const QProcessEnvironment &environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    // Both bound their own waits; this only keeps a stuck one from stalling the test.
    if (!process.waitForFinished(2 * 60 * 1000)) {
        process.kill();
        process.waitForFinished();
    }
    Result result;
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.output = QString::fromUtf8(process.readAllStandardOutput());
    result.errors = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    return result;
}

TestRealPrinter::Result TestRealPrinter::runCaptureScript(const QStringList &arguments)
{
    return run(QStringLiteral(PRINT_CAPTURE_SCRIPT), QStringList{QStringLiteral(PRINT_CAPTURE_DIR)} + arguments);
}

TestRealPrinter::Result TestRealPrinter::runQueueCommand(const QString &command) const
{
    // They live in sbin, which an ordinary user's PATH often leaves out.
    QString program = QStandardPaths::findExecutable(command);
    if (program.isEmpty())
        program = QStandardPaths::findExecutable(command, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
    if (program.isEmpty())
        return {-1, {}, command + QStringLiteral(" is missing (Debian package cups-client)")};
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("CUPS_SERVER"), m_server);
    return run(program, {m_queue}, environment);
}

TestRealPrinter::Result TestRealPrinter::runPrinting(const QString &settings, const QStringList &arguments) const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), m_home.path());
    // Either would name a default printer of its own.
    environment.remove(QStringLiteral("PRINTER"));
    environment.remove(QStringLiteral("LPDEST"));
    if (settings == QLatin1String("no server")) {
        environment.insert(QStringLiteral("CUPS_SERVER"), m_home.filePath(QStringLiteral("no-server.sock")));
    } else {
        environment.insert(QStringLiteral("CUPS_SERVER"), m_server);
        if (settings.startsWith(QLatin1String("default")))
            environment.insert(QStringLiteral("PRINTER"), m_queue);
        // Qt writes the job to a spool file there before handing it over.
        if (settings.endsWith(QLatin1String("no spool folder")))
            environment.insert(QStringLiteral("TMPDIR"), m_home.filePath(QStringLiteral("missing")));
    }
    return run(QStringLiteral(PRINT_RUNNER), arguments, environment);
}

QStringList TestRealPrinter::jobs() const
{
    return QDir(m_jobs).entryList({QStringLiteral("job-*.pdf")}, QDir::Files);
}

void TestRealPrinter::initTestCase()
{
    QVERIFY2(PdfText::toolsInstalled(), "pdftotext is missing: install poppler-utils (scripts/ensure-deps.sh --tests)");
    QVERIFY(m_home.isValid());
    const Result setUp = runCaptureScript({});
    if (setUp.exitCode == 77)
        QSKIP(qPrintable(QStringLiteral("No print server to print on: ") + setUp.errors));
    QVERIFY2(setUp.exitCode == 0, qPrintable(QStringLiteral("print capture set-up failed: ") + setUp.errors));
    for (const QString &line : setUp.output.split(u'\n')) {
        if (line.startsWith(QLatin1String("CUPS_SERVER=")))
            m_server = line.mid(12).trimmed();
        else if (line.startsWith(QLatin1String("PRINTER=")))
            m_queue = line.mid(8).trimmed();
        else if (line.startsWith(QLatin1String("JOBS=")))
            m_jobs = line.mid(5).trimmed();
        else if (line.trimmed() == QLatin1String("STARTED=yes"))
            m_stopServerAfter = true;
    }
    QVERIFY2(!m_server.isEmpty() && !m_queue.isEmpty() && !m_jobs.isEmpty(), qPrintable(setUp.output));
}

void TestRealPrinter::cleanupTestCase()
{
    if (m_stopServerAfter)
        runCaptureScript({QStringLiteral("--stop")});
}

void TestRealPrinter::print_notPossible_saysWhyAndPrintsNothing_data()
{
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QString>("shown");
    QTest::newRow("no print server") << "no server"
                                     << "question information No printer is set up. Set up a printer, then "
                                        "press Print again. Save the report as a PDF instead?";
    QTest::newRow("queue there, none the default")
        << "server"
        << "question information No default printer is chosen. Choose one in the system's printer settings, then "
           "press Print again. Save the report as a PDF instead?";
    QTest::newRow("default queue, spool file cannot be written")
        << "default, no spool folder" << "message critical The report could not be printed.";
    // The print system's own reason follows on a line of its own.
    QTest::newRow("default queue not accepting jobs")
        << "default, refusing jobs"
        << "message critical The report could not be printed.\\nDestination \"quorvane-capture\" is not "
           "accepting jobs.";
}

void TestRealPrinter::print_notPossible_saysWhyAndPrintsNothing()
{
    QFETCH(QString, settings);
    QFETCH(QString, shown);
    const bool refusing = settings.endsWith(QLatin1String("refusing jobs"));
    // The cases after this one need the queue taking jobs again, whatever happens here.
    const auto acceptAgain = qScopeGuard([this, refusing] {
        if (!refusing)
            return;
        const Result accepting = runQueueCommand(QStringLiteral("cupsaccept"));
        if (accepting.exitCode != 0)
            qWarning("cupsaccept failed: %s", qPrintable(accepting.errors));
    });
    if (refusing) {
        const Result rejecting = runQueueCommand(QStringLiteral("cupsreject"));
        QVERIFY2(rejecting.exitCode == 0, qPrintable(rejecting.errors));
    }
    const QStringList before = jobs();
    const Result printing = runPrinting(settings);
    QVERIFY2(printing.exitCode == 0, qPrintable(printing.errors));
    QCOMPARE(printing.output.trimmed(), shown);
    QCOMPARE(jobs(), before);
}

void TestRealPrinter::print_onDefaultQueue_oneJobAndPdfReadsTheSame()
{
    const QStringList before = jobs();
    const QString pdf = m_home.filePath(QStringLiteral("report.pdf"));
    const Result printing = runPrinting(QStringLiteral("default"), {QStringLiteral("--pdf"), pdf});
    QVERIFY2(printing.exitCode == 0, qPrintable(printing.errors));
    QCOMPARE(printing.output, QString()); // nothing said before or after printing

    QStringList after;
    QTRY_VERIFY_WITH_TIMEOUT((after = jobs()).size() > before.size(), 60000);
    QCOMPARE(after.size(), before.size() + 1); // one job for the whole report
    QString job;
    for (const QString &name : std::as_const(after)) {
        if (!before.contains(name))
            job = QDir(m_jobs).filePath(name);
    }

    QTextDocument report;
    ReportDocument::Build(report, ariesReading());
    const QString text = PdfText::text(job);
    QCOMPARE(text.count(QStringLiteral("Report Generated By ") + WebLinks::ForumSite()), 16);
    QCOMPARE(PdfText::flattened(text), PdfText::flattened(report.toPlainText()));
    const QList<PdfText::Word> words = PdfText::words(job);
    for (const PdfText::Word &word : words) {
        QVERIFY2(word.box.height() >= 9 && word.box.height() <= 13,
                 qPrintable(QStringLiteral("%1: %2 pt").arg(word.text).arg(word.box.height())));
    }
    // The heading in teal, the footer in black.
    constexpr int dpi = 150;
    const QImage page = PdfText::page(job, 1, dpi);
    QCOMPARE(PdfText::inkColours(page, words.at(0).box, dpi), QList<QRgb>{0x008080});
    const auto footer = std::find_if(words.begin(), words.end(), [](const PdfText::Word &word) {
        return word.text == QLatin1String("Generated");
    });
    QVERIFY(footer != words.end());
    QCOMPARE(PdfText::inkColours(page, footer->box, dpi), QList<QRgb>{0x000000});

    // The PDF kept from the result window reads as the job, line for line, on its paper.
    QCOMPARE(PdfText::pageSize(pdf), PdfText::pageSize(job));
    QCOMPARE(PdfText::text(pdf), text);
    const QList<PdfText::Word> kept = PdfText::words(pdf);
    QVERIFY(!kept.isEmpty());
    QCOMPARE(kept.first().box.topLeft(), words.first().box.topLeft());
    QCOMPARE(PdfText::inkColours(PdfText::page(pdf, 1, dpi), kept.first().box, dpi), QList<QRgb>{0x008080});
    for (const PdfText::Font &font : PdfText::fonts(pdf))
        QVERIFY2(font.embedded, qPrintable(font.name));
}

QTEST_MAIN(TestRealPrinter)
#include "tst_realprinter.moc"
