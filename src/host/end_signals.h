#pragma once
// SIGTERM, SIGHUP, SIGINT and SIGQUIT (Ctrl-C and Ctrl-\ at the keyboard) end
// the program in order: the handler only notes the signal and wakes the input
// wait, which unwinds so the terminal is restored outside the handler (curses
// is not async-signal-safe).

namespace host {

void CatchEndSignals();

// The first signal caught; 0 when none was.
int EndSignal();

// Becomes readable when a signal is caught, for poll(); -1 before
// CatchEndSignals.
int EndSignalDescriptor();

// Throws host::ProgramEnd (128 + the signal) once an end signal was caught:
// for every wait that must not outlast one.
void EndOnSignal();

}  // namespace host
