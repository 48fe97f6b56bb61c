// The program's whole start-up, command line and all, for the tests that hand it a file:
// prints each message it would show and the reading it opens, then ends. Messages are
// answered by script, so nothing waits for a person.
#include "engine/modcareerastrology.h"
#include "shell/dialogs.h"
#include "shell/program.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

namespace {

void report(const QString &line)
{
    const QByteArray bytes = line.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

void endSoon()
{
    QTimer::singleShot(0, qApp, [] { Program::EndProgram(); });
}

// Tells when the result window comes up, with the reading it shows.
class ReadingWatcher : public QObject
{
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->objectName() == QLatin1String("frmCareerAstrology")) {
            const modCareerAstrology::ReadingDetails &reading = modCareerAstrology::CurrentReading;
            report(QStringLiteral("reading: %1 %2 %3 %4 %5")
                       .arg(reading.Name, reading.Day, reading.Month, reading.Year, reading.SunSign));
            endSoon();
        }
        return false;
    }
};

} // namespace

int main(int argc, char *argv[])
{
    ReadingWatcher watcher;
    return Program::Run(argc, argv, [&watcher] {
        Dialogs::setScripted(true);
        Dialogs::setObserver([](const Dialogs::Shown &shown) {
            report(QStringLiteral("message: ") + shown.text);
            endSoon();
        });
        qApp->installEventFilter(&watcher);
    });
}
