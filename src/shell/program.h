#pragma once

#include "report/filename.h"
#include "shutdown.h"

#include <QString>

#include <functional>
#include <optional>

class FrmMain;

// Start-up: the single way in (StartProgram), which opens the first window. The way out
// is in shutdown.h.
namespace Program {

// The program's entry: answers --help and --version, checks for a display, reads the
// command line and runs StartProgram and the event loop. afterSetUp runs once the
// application object exists, just before StartProgram (start-up benchmarks hook in there).
int Run(int argc, char *argv[], const std::function<void()> &afterSetUp = {});

// lockPath is the single-copy guard's lock file (Run passes the per-user default). A
// reading file given at start-up is opened through the main window's Open path once the
// main window is up.
void StartProgram(const QString &lockPath, const std::optional<FileName> &readingFile = std::nullopt);

// Brings one of the start-up main window's two offers to the front, once per run.
void CoBrand_Randomize(FrmMain *mainWindow);
extern qint16 intCoBrandRandomNumber;

// Test seam: a fresh start for the next test (see also shutdown.h).
void ResetForTesting();

} // namespace Program
