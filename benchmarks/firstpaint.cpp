#include "firstpaint.h"

#include <QApplication>
#include <QExposeEvent>
#include <QFile>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <unistd.h>

namespace FirstPaint {

namespace {

double nowMs(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6;
}

QWidget *widgetOf(const QWindow *window)
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->windowHandle() == window)
            return widget;
    }
    return nullptr;
}

} // namespace

Elapsed SinceProcessStart()
{
    const QByteArray stamp = qgetenv("BENCH_EXEC_MONOTONIC_NS");
    bool ok = false;
    const qlonglong execNs = stamp.toLongLong(&ok);
    if (ok)
        return {nowMs(CLOCK_MONOTONIC) - double(execNs) / 1e6, "exec"};

    // Field 22 of /proc/self/stat: start time after boot in clock ticks. The command
    // name (field 2) may hold spaces, so count from its closing parenthesis.
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    const QByteArray line = stat.read(4096);
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 20)
        return {};
    const double startMs = fields.at(19).toDouble() * 1000.0 / double(sysconf(_SC_CLK_TCK));
    return {nowMs(CLOCK_BOOTTIME) - startMs, "proc-stat"};
}

long PeakMemoryKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.read(65536).split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

void ExitAfterFirstPaintOf(const QString &windowName)
{
    auto *watcher = new Watcher(
        [windowName](QWidget *widget) { return widget->objectName() == windowName; },
        [](QWidget *) {
            const Elapsed elapsed = SinceProcessStart();
            std::printf("startup_ms=%.3f vmhwm_kb=%ld clock=%s\n", elapsed.milliseconds, PeakMemoryKb(),
                        elapsed.clock);
            std::fflush(stdout);
            std::_Exit(EXIT_SUCCESS);
        },
        qApp);
    Q_UNUSED(watcher);
}

Watcher::Watcher(std::function<bool(QWidget *)> matches, std::function<void(QWidget *)> onPainted,
                 QObject *parent)
    : QObject(parent)
    , m_matches(std::move(matches))
    , m_onPainted(std::move(onPainted))
{
    qApp->installEventFilter(this);
}

bool Watcher::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_armed || event->type() != QEvent::Expose)
        return false;
    auto *window = qobject_cast<QWindow *>(watched);
    if (!window || !window->isExposed())
        return false;
    QWidget *widget = widgetOf(window);
    if (!widget || !m_matches(widget))
        return false;

    // A widget window paints its whole tree into the backing store and flushes it to
    // the display while it handles its expose event; let it, then the paint is done.
    static_cast<QObject *>(window)->event(event);
    m_armed = false;
    m_onPainted(widget);
    return true;
}

} // namespace FirstPaint
