#pragma once

// Ends the program through its normal shutdown when the session or the terminal asks it
// to (SIGTERM at logout, SIGINT from Ctrl+C, SIGHUP when the terminal goes): the windows
// close without the exit screen, a message box or question that is up gives way, and
// the process ends with status 0.
namespace ShutdownSignals {

// Call once, as early as possible; the signals are acted on from the first event loop,
// a message box's included. A signal that comes when an earlier one has waited some
// seconds without being acted on ends the process at once, so a start-up that never
// reaches an event loop can still be stopped.
void Install();

} // namespace ShutdownSignals
