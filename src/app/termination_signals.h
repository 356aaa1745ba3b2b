#pragma once

// On Unix, SIGTERM, SIGINT and SIGHUP end the program's event loop as closing its window does
// (exit code 128 + the signal), so that what the run keeps in the temporary folder goes with
// its normal end; a second signal while it ends ends it at once. Elsewhere the system ends the
// program its own way and this does nothing. Needs the application object.
void quitOnTerminationSignals();
