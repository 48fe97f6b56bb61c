/*
 * One shared state holds the registered windows, whether ending has begun and an optional end
 * handler. EndProgram closes the windows, then calls the handler or leaves the event loop.
 * IsEnding reports the flag.
 */
#include "shutdown.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

namespace Program {

namespace {

struct State
{
    QList<QPointer<QWidget>> windows;
    bool ending = false;
    std::function<void()> endHandler;
};

State &state()
{
    static State instance;
    return instance;
}

} // namespace

void EndProgram()
{
    State &current = state();
    // A nested call (from a window closed below) finds the outer one doing the work.
    if (current.ending)
        return;
    current.ending = true;

    // A copy is walked, since a window's close handling may register another window and change the
    // list.
    const QList<QPointer<QWidget>> windows = current.windows;
    for (const QPointer<QWidget> &window : windows) {
        if (window)
            window->close(); // a window already closing is skipped by Qt itself
    }

    if (current.endHandler)
        current.endHandler();
    else
        QCoreApplication::exit(0);
}

bool IsEnding()
{
    return state().ending;
}

void RegisterWindow(QWidget *window)
{
    State &current = state();
    // Closed windows, whose pointers have gone null, are pruned here so the list does not grow
    // with every window made.
    current.windows.removeAll(QPointer<QWidget>());
    current.windows.append(window);
}

QList<QWidget *> OpenWindows()
{
    QList<QWidget *> open;
    for (const QPointer<QWidget> &window : std::as_const(state().windows)) {
        if (window)
            open.append(window);
    }
    return open;
}

void SetEndHandlerForTesting(std::function<void()> handler)
{
    state().endHandler = std::move(handler);
}

void ResetEndingForTesting()
{
    State &current = state();
    current.ending = false;
    current.windows.removeAll(QPointer<QWidget>());
}

} // namespace Program
