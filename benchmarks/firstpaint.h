#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QWidget;

// Start-up benchmarks end when a named top-level window has been painted for the first
// time and its picture handed to the display. This watches the whole application for
// that moment, then prints how long the process took to get there and its peak memory.
namespace FirstPaint {

// Milliseconds since the process was started: from the exec recorded by execclock when
// it started us (clock "exec"), else from the kernel's start time of the process, which
// is only as fine as the clock tick (clock "proc-stat").
struct Elapsed
{
    double milliseconds = -1;
    const char *clock = "none";
};
Elapsed SinceProcessStart();

// Peak resident memory of this process so far (VmHWM), in kB; -1 if unknown.
long PeakMemoryKb();

// Prints "startup_ms=… vmhwm_kb=… clock=…" on standard output and ends the process at
// once, when the top-level widget named windowName has had its first paint. Install
// before the window is shown.
void ExitAfterFirstPaintOf(const QString &windowName);

// Runs onPainted right after the first paint of a top-level widget that matches, as
// many times as asked for by calling arm() again.
class Watcher : public QObject
{
    Q_OBJECT
public:
    explicit Watcher(std::function<bool(QWidget *)> matches, std::function<void(QWidget *)> onPainted,
                     QObject *parent = nullptr);
    void arm() { m_armed = true; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<bool(QWidget *)> m_matches;
    std::function<void(QWidget *)> m_onPainted;
    bool m_armed = true;
};

} // namespace FirstPaint
