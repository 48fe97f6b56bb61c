// How long a reading takes as the user sees it: the details set, the reading button's
// handler run, until the result window has been painted; beside it, opening an empty
// window of the result window's size; and building the report document of a reading on
// display, as the report window does when it opens. Run by hand under a display:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/benchmarks/bench_reading
// Each measurement is one reading (a thousand report builds) and the reported figure
// the median of 31, unless -median says otherwise. Qt 6.4's own wall clock counts whole
// milliseconds, so the readings and the yardstick time themselves in nanoseconds.
#include "firstpaint.h"
#include "forms/frmcareerastrology.h"
#include "forms/frmmain.h"
#include "report/reportdocument.h"
#include "shell/dialogs.h"
#include "shell/program.h"

#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QTextDocument>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QUrl>

namespace {

// The first paint of a matching window, waited for in an event loop that the paint
// itself ends, so no polling step rounds the figure.
class PaintWait
{
public:
    explicit PaintWait(std::function<bool(QWidget *)> matches)
        : m_watcher(std::move(matches), [this](QWidget *widget) {
              m_painted = widget;
              m_loop.quit();
          })
    {
    }

    void arm()
    {
        m_painted = nullptr;
        m_watcher.arm();
    }

    QWidget *wait()
    {
        if (!m_painted) {
            QTimer timeout;
            timeout.setSingleShot(true);
            QObject::connect(&timeout, &QTimer::timeout, &m_loop, &QEventLoop::quit);
            timeout.start(10000);
            m_loop.exec();
        }
        return m_painted;
    }

private:
    QEventLoop m_loop;
    QPointer<QWidget> m_painted;
    FirstPaint::Watcher m_watcher;
};

} // namespace

class BenchReading : public QObject
{
    Q_OBJECT

public slots:
    // Stands in for the browser.
    void ignoreUrl(const QUrl &) {}

private slots:
    void initTestCase();
    void cleanupTestCase();
    void reading_clickToResultPainted();
    void yardstick_emptyWindowPainted();
    void report_buildDocument();

private:
    static FrmMain *paintedMainWindow();
    static void deleteWindows();

    QSize m_resultSize;
};

void BenchReading::initTestCase()
{
    // Nothing may block or leave the process: no message boxes, no browser, no exit.
    QApplication::setQuitOnLastWindowClosed(false);
    Dialogs::setScripted(true);
    Program::SetEndHandlerForTesting([] {});
    QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "ignoreUrl");

    auto *result = new FrmCareerAstrology;
    m_resultSize = result->sizeHint().expandedTo(result->minimumSize());
    delete result;
}

void BenchReading::cleanupTestCase()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    deleteWindows();
}

FrmMain *BenchReading::paintedMainWindow()
{
    PaintWait paint([](QWidget *widget) { return qobject_cast<FrmMain *>(widget) != nullptr; });
    auto *main = new FrmMain;
    main->show();
    if (!paint.wait())
        qWarning("the main window was never painted");
    return main;
}

void BenchReading::deleteWindows()
{
    // Deleted outright, so no closing rule brings up the exit screen.
    const QList<QWidget *> windows = QApplication::topLevelWidgets();
    QList<QPointer<QWidget>> held(windows.begin(), windows.end());
    for (const QPointer<QWidget> &window : held) {
        if (window && !window->parentWidget())
            delete window.data();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void BenchReading::reading_clickToResultPainted()
{
    deleteWindows();
    QPointer<FrmMain> main = paintedMainWindow();
    PaintWait paint([](QWidget *widget) { return qobject_cast<FrmCareerAstrology *>(widget) != nullptr; });
    QWidget *result = nullptr;

    QElapsedTimer clock;
    paint.arm();
    clock.start();
    main->findChild<QLineEdit *>(QStringLiteral("txtName"))->setText(QStringLiteral("Ann"));
    main->findChild<QComboBox *>(QStringLiteral("cboMonth"))->setCurrentText(QStringLiteral("March"));
    main->findChild<QComboBox *>(QStringLiteral("cboDate"))->setCurrentText(QStringLiteral("21"));
    main->findChild<QComboBox *>(QStringLiteral("cboYear"))->setCurrentText(QStringLiteral("1990"));
    main->cmdProceed_Click();
    result = paint.wait();
    QTest::setBenchmarkResult(qreal(clock.nsecsElapsed()), QTest::WalltimeNanoseconds);
    QVERIFY(result);
    QCOMPARE(result->findChild<QLabel *>(QStringLiteral("lblSunSign_0"))->text(), QStringLiteral("Aries"));
}

void BenchReading::yardstick_emptyWindowPainted()
{
    deleteWindows();
    PaintWait paint([](QWidget *widget) { return widget->objectName() == QLatin1String("empty"); });

    QElapsedTimer clock;
    paint.arm();
    clock.start();
    auto *window = new QWidget;
    window->setObjectName(QStringLiteral("empty"));
    window->setFixedSize(m_resultSize);
    window->show();
    const bool painted = paint.wait() != nullptr;
    QTest::setBenchmarkResult(qreal(clock.nsecsElapsed()), QTest::WalltimeNanoseconds);
    QVERIFY(painted);
}

void BenchReading::report_buildDocument()
{
    deleteWindows();
    // A reading composed into a result window as the reading button does it; the window
    // need not be shown to give its report's sources.
    using modCareerAstrology::CurrentReading;
    CurrentReading = {QStringLiteral("Ann"), QStringLiteral("21"), QStringLiteral("March"), QStringLiteral("1990"),
                      QStringLiteral("Aries")};
    const auto reading = modCareerAstrology::ComposeReading(CurrentReading.SunSign);
    QVERIFY(reading);
    auto *result = new FrmCareerAstrology(*reading);
    const ReportDocument::Sources sources = result->reportSources();
    delete result;

    // The report window's own document: no undo history is kept.
    QTextDocument document;
    document.setUndoRedoEnabled(false);
    QBENCHMARK {
        ReportDocument::Build(document, sources);
    }
    QVERIFY(document.toPlainText().startsWith(QStringLiteral("Name: Ann")));
}

// The median of many measurements unless told otherwise. The windows time one reading
// per measurement themselves, so they always run one iteration. A report is built in well
// under a millisecond, which Qt 6.4's wall clock shows only over many builds: unless told
// otherwise, a thousand go to each of its measurements.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    BenchReading bench;

    const QStringList windowFunctions = {QStringLiteral("reading_clickToResultPainted"),
                                         QStringLiteral("yardstick_emptyWindowPainted")};
    const QString reportFunction = QStringLiteral("report_buildDocument");
    QStringList options;
    QStringList windows;
    QStringList report;
    QString iterations;
    const QStringList arguments = QCoreApplication::arguments();
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        const QString function = argument.section(u':', 0, 0);
        if (windowFunctions.contains(function))
            windows << argument;
        else if (function == reportFunction)
            report << argument;
        else if (argument == QLatin1String("-iterations") && i + 1 < arguments.size())
            iterations = arguments.at(++i);
        else
            options << argument;
    }
    if (windows.isEmpty() && report.isEmpty()) {
        windows = windowFunctions;
        report = {reportFunction};
    }
    if (!options.contains(QStringLiteral("-median")))
        options << QStringLiteral("-median") << QStringLiteral("31");

    int status = 0;
    const QString program = arguments.first();
    if (!windows.isEmpty())
        status |= QTest::qExec(&bench, QStringList{program} + options
                                           + QStringList{QStringLiteral("-iterations"), QStringLiteral("1")} + windows);
    if (!report.isEmpty()) {
        const QString builds = iterations.isEmpty() ? QStringLiteral("1000") : iterations;
        status |= QTest::qExec(&bench, QStringList{program} + options
                                           + QStringList{QStringLiteral("-iterations"), builds} + report);
    }
    return status;
}

#include "bench_reading.moc"
