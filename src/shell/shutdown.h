#pragma once

#include <QList>

#include <functional>

class QWidget;

// Shutdown: the single way out of the program (EndProgram), and the list of open windows,
// in the order they were opened, that it walks.
namespace Program {

// Closes every open window in opening order, running each one's close handling, then
// ends the process. Safe to re-enter from a window's own close handling.
void EndProgram();

bool IsEnding();

// Every window of the program is registered as it is made; closed ones drop out.
void RegisterWindow(QWidget *window);
QList<QWidget *> OpenWindows();

// Test seams: what ending the process does (the program leaves its event loop), and a
// fresh start for the next test.
void SetEndHandlerForTesting(std::function<void()> handler);
void ResetEndingForTesting();

} // namespace Program
