#pragma once
// SIGTERM, SIGHUP, SIGINT and SIGQUIT (Ctrl-C and Ctrl-\ at the keyboard) end
// the program in order: the handler only notes the signal and wakes the input
// wait, which unwinds so the terminal is restored outside the handler (curses
// is not async-signal-safe).

namespace host::terminal {

void CatchEndSignals();

// The signal caught; 0 when none was.
int EndSignal();

// Becomes readable when a signal is caught, for poll().
int EndSignalDescriptor();

}  // namespace host::terminal
