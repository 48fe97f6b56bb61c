#include "shutdownsignals.h"

#include "shutdown.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <ctime>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace ShutdownSignals {

namespace {

constexpr int Signals[] = {SIGTERM, SIGINT, SIGHUP};

// The handler's end and the event loop's end of a socket pair.
int writeEnd = -1;
int readEnd = -1;

// Set by the handler, cleared once the event loop has acted on the signal. Only the
// handler touches the time, and the handlers never interrupt each other.
volatile sig_atomic_t waiting = 0;
struct timespec firstWaiting {};

// A start-up stuck before any event loop would otherwise ignore the session for good.
constexpr time_t PatienceSeconds = 3;

// Only async-signal-safe calls here: the event loop does the rest.
void onSignal(int signal)
{
    const int savedErrno = errno;
    struct timespec now {};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    if (waiting && now.tv_sec - firstWaiting.tv_sec >= PatienceSeconds) {
        ::signal(signal, SIG_DFL);
        ::raise(signal);
        errno = savedErrno;
        return;
    }
    if (!waiting) {
        firstWaiting = now;
        waiting = 1;
    }
    const char byte = char(signal);
    [[maybe_unused]] const ssize_t written = ::write(writeEnd, &byte, 1);
    errno = savedErrno;
}

void watch()
{
    auto *notifier = new QSocketNotifier(readEnd, QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        waiting = 0;
        char bytes[16];
        while (::read(readEnd, bytes, sizeof bytes) > 0) {
        }
        Program::EndProgram();
    });
}

} // namespace

void Install()
{
    if (writeEnd >= 0)
        return;
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, ends) != 0)
        return;
    writeEnd = ends[0];
    readEnd = ends[1];

    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    for (const int signal : Signals)
        sigaddset(&action.sa_mask, signal);
    // Restarted calls keep a read or write in progress whole.
    action.sa_flags = SA_RESTART;
    for (const int signal : Signals)
        ::sigaction(signal, &action, nullptr);

    // The notifier needs the application's event dispatcher; before the application
    // exists, a signal waits in the socket until it does.
    if (QCoreApplication::instance())
        watch();
    else
        qAddPreRoutine(watch);
}

} // namespace ShutdownSignals
