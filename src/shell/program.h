#pragma once

#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class FrmMain;

// Start-up and shutdown: the single way in (StartProgram) and out (EndProgram), and the
// list of open windows in the order they were opened, which shutdown walks.
namespace Program {

// The program's entry: answers --help and --version, checks for a display, reads the
// command line and runs StartProgram and the event loop. afterSetUp runs once the
// application object exists, just before StartProgram (start-up benchmarks hook in there).
int Run(int argc, char *argv[], const std::function<void()> &afterSetUp = {});

// lockPath is the single-copy guard's lock file (Run passes the per-user default). A
// reading file given at start-up is opened through the main window's Open path once the
// main window is up.
void StartProgram(const QString &lockPath, const std::optional<QString> &readingFile = std::nullopt);

// Closes every open window in opening order, running each one's close handling, then
// ends the process. Safe to re-enter from a window's own close handling.
void EndProgram();

// Brings one of the start-up main window's two offers to the front, once per run.
void CoBrand_Randomize(FrmMain *mainWindow);
extern qint16 intCoBrandRandomNumber;

bool IsEnding();
void RegisterWindow(QWidget *window);
QList<QWidget *> OpenWindows();

// Test seam: what ending the process does (the program leaves its event loop).
void SetEndHandlerForTesting(std::function<void()> handler);
void ResetForTesting();

} // namespace Program
