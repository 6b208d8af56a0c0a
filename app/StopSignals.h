#pragma once
// SIGTERM and SIGINT ask the game to stop the way a player quitting does: the frame in progress
// finishes, then the normal exit runs (settings saved, snapshot and statistics written, store
// closed) and the status is 0. A second signal while that runs ends the process at once.

/// Installs the handlers; call before the window opens, so it keeps them instead of its own.
void InstallStopSignals();
/// True once a stop signal has arrived.
bool StopRequested();
