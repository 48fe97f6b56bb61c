// A stand-in for the program's start-up reminder, for the settings store tests: runs the
// reminder once, as the program named "quorvane" would, on the day given on its command
// line, and prints "done" and how many questions it asked. Questions are answered No.
#include "shell/dialogs.h"
#include "shell/updatereminder.h"

#include <QCoreApplication>
#include <QDate>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quorvane"));
    const QDate today = argc == 2 ? QDate::fromString(QString::fromLatin1(argv[1]), Qt::ISODate) : QDate();
    if (!today.isValid()) {
        std::fputs("usage: reminderrunner YYYY-MM-DD\n", stderr);
        return 2;
    }
    UpdateReminder::SetTodayForTesting([today] { return today; });
    Dialogs::setScripted(true);
    Dialogs::queueAnswer(false);

    UpdateReminder::CheckUpdateReminder();

    std::printf("done %d\n", int(Dialogs::shown().size()));
    return 0;
}
