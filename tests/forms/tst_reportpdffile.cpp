/*
 * Tests keeping the career-astrology result window's report as a PDF through its File menu entry,
 * writing real files into a fresh temporary folder for each test. Before each test, init sets the
 * current reading, opens the result window and waits until it is active; cleanup closes the
 * windows, tears the fixture down and then deletes the folder. Save dialogs are answered in
 * advance through Dialogs::queueFileName. ReportPrinting::SetPrinterSourceForTesting replaces the
 * default printer lookup, either with a printer that writes a PDF on a chosen page layout or with
 * an answer that no printer is installed. The saved PDF is then checked against the printed job,
 * the folder the dialog remembers, and the files and message left after a failed save.
 */
#include "../support/guitest.h"
#include "../support/pdftext.h"

#include "engine/modcareerastrology.h"
#include "forms/frmcareerastrology.h"
#include "forms/frmsave.h"
#include "report/reportprinting.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace modCareerAstrology;

// Keeping the report as a PDF from the result window's File menu, through real files; the
// file dialog is answered by script and the default printer is a stand-in.
class TestReportPdfFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void menu_entryBetweenPrintAndExit();
    void menu_altFThenD_asksWhereToSave();
    void save_laidOutAsTheReportWindowPrints_data();
    void save_laidOutAsTheReportWindowPrints();
    void save_startsInFolderUsedLast();
    void save_failure_keepsWhatWasThereAndSaysSo_data();
    void save_failure_keepsWhatWasThereAndSaysSo();

private:
    // Every name resolves inside this test's temporary folder, so nothing written here is still
    // there in the next test.
    QString path(const QString &name) const { return m_dir->filePath(name); }
    QByteArray fileBytes(const QString &name) const;
    // A stand-in default printer that prints to a PDF file on this paper, or none.
    void setDefaultPrinter(const QString &jobFile, const QPageLayout &layout);
    void setNoPrinter();

    GuiTestFixture m_fixture;
    // QPointer clears itself when the window is destroyed, for example when the fixture closes the
    // windows.
    QPointer<FrmCareerAstrology> m_result;
    // Held by pointer so that init can make a new folder for every test and cleanup can remove it.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestReportPdfFile::initTestCase()
{
    // The layout and text checks read the PDFs through pdftotext, so every test depends on it.
    QVERIFY2(PdfText::toolsInstalled(), "pdftotext is missing: install poppler-utils (scripts/ensure-deps.sh --tests)");
}

void TestReportPdfFile::init()
{
    m_fixture.setUp();
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    CurrentReading = {QStringLiteral("Mary Smith"), QStringLiteral("21"), QStringLiteral("March"),
                      QStringLiteral("1990"), QStringLiteral("Aries")};
    // The reading is set before the window is built, and the wait for activation lets the key
    // clicks in the menu test reach the window.
    m_result = new FrmCareerAstrology(*ComposeReading(QStringLiteral("Aries")));
    m_result->show();
    QVERIFY(QTest::qWaitForWindowActive(m_result));
}

void TestReportPdfFile::cleanup()
{
    m_fixture.closeWindows();
    m_fixture.tearDown();
    // The folder goes last, after the windows are closed, and takes with it every file the test
    // wrote.
    m_dir.reset();
}

QByteArray TestReportPdfFile::fileBytes(const QString &name) const
{
    QFile file(path(name));
    if (!file.open(QIODevice::ReadOnly))
        return "<no file>";
    return file.readAll();
}

void TestReportPdfFile::setDefaultPrinter(const QString &jobFile, const QPageLayout &layout)
{
    // The name and layout are captured by value, and every lookup builds a new printer that writes
    // its PDF to jobFile on that page layout.
    ReportPrinting::SetPrinterSourceForTesting([jobFile, layout]() -> ReportPrinting::DefaultPrinterLookup {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(jobFile);
        printer->setPageLayout(layout);
        return {ReportPrinting::DefaultPrinterLookup::Found, std::move(printer)};
    });
}

void TestReportPdfFile::setNoPrinter()
{
    ReportPrinting::SetPrinterSourceForTesting([]() -> ReportPrinting::DefaultPrinterLookup {
        // Every lookup reports that no printer is installed, with no printer object, yet the saves
        // in these tests must still work.
        return {ReportPrinting::DefaultPrinterLookup::NoPrinterInstalled, nullptr};
    });
}

void TestReportPdfFile::menu_entryBetweenPrintAndExit()
{
    auto *entry = m_result->findChild<QAction *>("mnuSavePdf");
    QVERIFY(entry);
    QCOMPARE(entry->text(), QStringLiteral("Save Report as P&DF\u2026"));
    QStringList file;
    for (QAction *action : m_result->findChild<QMenu *>("mnuFile")->actions())
        file.append(action->isSeparator() ? QStringLiteral("-") : action->objectName());
    QCOMPARE(file, (QStringList{"mnuPrint", "mnuSavePdf", "mnuBack", "-", "mnuExit"}));
}

void TestReportPdfFile::menu_altFThenD_asksWhereToSave()
{
    // D belongs to this entry alone in the menu: the key runs it at once instead of
    // stepping between entries that share it.
    setNoPrinter();
    // An empty name answers the next file dialog as if Cancel had been pressed.
    Dialogs::queueFileName(QString()); // Cancel
    QTRY_VERIFY(QApplication::focusWidget());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::AltModifier);
    auto *file = m_result->findChild<QMenu *>("mnuFile");
    // The D key is only sent once the File menu is the active popup. Sent earlier, it would reach
    // the window instead of the menu.
    QTRY_COMPARE(QApplication::activePopupWidget(), file);
    QTest::keyClick(file, Qt::Key_D);
    QTRY_COMPARE(Dialogs::fileDialogsShown().size(), 1);

    const Dialogs::FileDialogShown shown = Dialogs::fileDialogsShown().first();
    QCOMPARE(shown.kind, Dialogs::FileDialogKind::Save);
    QCOMPARE(shown.title, QStringLiteral("Save the Report as PDF"));
    QCOMPARE(shown.filter, QStringLiteral("PDF documents (*.pdf)"));
    QCOMPARE(shown.defaultSuffix, QStringLiteral("pdf"));
    // With no earlier save, the dialog opens in the home folder.
    QCOMPARE(shown.startFolder, QDir::homePath());
    // Cancelled: nothing written, nothing said, the window as it was.
    QVERIFY(Dialogs::shown().isEmpty());
    QVERIFY(QDir(m_dir->path()).isEmpty());
    QCOMPARE(GuiTestFixture::visibleWindowNames(), QStringList{"frmCareerAstrology"});
}

void TestReportPdfFile::save_laidOutAsTheReportWindowPrints_data()
{
    QTest::addColumn<QPageLayout>("layout");
    QTest::newRow("A4 with Qt's margins")
        << QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10), QPageLayout::Point);
    QTest::newRow("Letter with a wide left margin")
        << QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(90, 30, 30, 30),
                       QPageLayout::Point);
}

void TestReportPdfFile::save_laidOutAsTheReportWindowPrints()
{
    QFETCH(QPageLayout, layout);
    setDefaultPrinter(path("job.pdf"), layout);
    auto *report = new FrmSave(m_result->reportSources(), m_result);
    report->show();
    // Printing once from the save window writes job.pdf on the row's layout. That file is the
    // reference the saved PDF must match.
    QTest::mouseClick(report->findChild<QPushButton *>("cmdPrint"), Qt::LeftButton);
    report->close();
    QVERIFY(Dialogs::shown().isEmpty());

    Dialogs::queueFileName(path("report.pdf"));
    QVERIFY(GuiTestFixture::activate(m_result, QStringLiteral("mnuSavePdf")));
    QVERIFY(Dialogs::shown().isEmpty());

    QCOMPARE(PdfText::pageSize(path("report.pdf")), PdfText::pageSize(path("job.pdf")));
    const QString text = PdfText::text(path("report.pdf"));
    QVERIFY(text.startsWith(QStringLiteral("Name: Mary Smith\n")));
    QCOMPARE(text, PdfText::text(path("job.pdf")));
    const QList<PdfText::Word> saved = PdfText::words(path("report.pdf"));
    const QList<PdfText::Word> printed = PdfText::words(path("job.pdf"));
    QCOMPARE(saved.size(), printed.size());
    // Word i of each file must sit on the same page at the same top-left point, so both PDFs share
    // margins and line breaks.
    for (qsizetype i = 0; i < saved.size(); ++i) {
        QCOMPARE(saved.at(i).page, printed.at(i).page);
        QCOMPARE(saved.at(i).box.topLeft(), printed.at(i).box.topLeft());
    }
}

void TestReportPdfFile::save_startsInFolderUsedLast()
{
    setNoPrinter();
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("reports")));
    Dialogs::queueFileName(path("reports/first.pdf"));
    QVERIFY(GuiTestFixture::activate(m_result, QStringLiteral("mnuSavePdf")));
    Dialogs::queueFileName(path("second.pdf"));
    QVERIFY(GuiTestFixture::activate(m_result, QStringLiteral("mnuSavePdf")));

    // The second dialog opens in "reports", the folder of the first saved file, and not in home.
    QCOMPARE(Dialogs::fileDialogsShown().at(1).startFolder, path("reports"));
    QVERIFY(fileBytes("reports/first.pdf").startsWith("%PDF-"));
    QVERIFY(fileBytes("second.pdf").startsWith("%PDF-"));
    QVERIFY(Dialogs::shown().isEmpty());
}

void TestReportPdfFile::save_failure_keepsWhatWasThereAndSaysSo_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("reason");
    // The disk fills up half-way: as root a read-only folder would not stop the write.
    QTest::newRow("file too large") << "report.pdf" << "File too large";
    QTest::newRow("a folder") << "folder.pdf" << "Is a directory";
    QTest::newRow("a named pipe") << "pipe.pdf" << "Not a regular file";
    QTest::newRow("missing folder") << "missing/report.pdf" << "No such file or directory";
}

void TestReportPdfFile::save_failure_keepsWhatWasThereAndSaysSo()
{
    QFETCH(QString, target);
    QFETCH(QString, reason);

    setNoPrinter();
    {
        QFile old(path("report.pdf"));
        QVERIFY(old.open(QIODevice::WriteOnly));
        QVERIFY(old.write("an earlier report") > 0);
    }
    // A folder and a named pipe, both with names ending in .pdf, give the other rows targets that
    // cannot be written as a regular file.
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("folder.pdf")));
    QCOMPARE(::mkfifo(QFile::encodeName(path("pipe.pdf")).constData(), 0600), 0);
    // Hidden and system entries are listed too, so a leftover temporary file of any kind would
    // show up in the final comparison.
    const QStringList before = QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);

    Dialogs::queueFileName(path(target));
    {
        // Only this row writes under a file size limit, with the signal that would end
        // the test ignored; both are put back whatever happens.
        const bool limited = QTest::currentDataTag() == QLatin1String("file too large");
        struct rlimit savedLimit;
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &savedLimit), 0);
        struct sigaction ignore = {};
        ignore.sa_handler = SIG_IGN;
        struct sigaction savedAction;
        // Going over RLIMIT_FSIZE sends SIGXFSZ, which by default ends the process. Ignored, the
        // write fails with EFBIG, reported as "File too large".
        QCOMPARE(::sigaction(SIGXFSZ, &ignore, &savedAction), 0);
        // The guard runs when the block ends, after the save, or on an early return from a failed
        // check, so later tests write without the limit.
        const auto restore = qScopeGuard([&] {
            ::setrlimit(RLIMIT_FSIZE, &savedLimit);
            ::sigaction(SIGXFSZ, &savedAction, nullptr);
        });
        if (limited) {
            struct rlimit small = savedLimit;
            small.rlim_cur = 4096; // the report takes many times that
            QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
        }
        QVERIFY(GuiTestFixture::activate(m_result, QStringLiteral("mnuSavePdf")));
    }

    const QList<Dialogs::Shown> shown = Dialogs::shown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().icon, MessageIcon::Critical);
    QVERIFY(!shown.first().question);
    // The message quotes the full target path, and the system's reason follows on a line of its
    // own.
    QCOMPARE(shown.first().text, "The report could not be saved to \"" + path(target) + "\".\n" + reason);
    QCOMPARE(fileBytes("report.pdf"), QByteArray("an earlier report"));
    QVERIFY(QDir(path("folder.pdf")).isEmpty());
    struct stat pipe;
    // lstat looks at the entry itself, so the test confirms the save left the pipe a pipe.
    QCOMPARE(::lstat(QFile::encodeName(path("pipe.pdf")).constData(), &pipe), 0);
    QVERIFY(S_ISFIFO(pipe.st_mode));
    // No half-written file left beside them.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System), before);
}

QTEST_MAIN(TestReportPdfFile)
#include "tst_reportpdffile.moc"
