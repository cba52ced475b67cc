#pragma once
// What the terminal curses has set up can do: whether it can take the screen
// at all (one without cursor addressing, TERM=dumb, would only scatter
// characters), and its control strings. (term.h has macros that clash with
// the screen's own code, hence a file of its own.)

namespace host::terminal {

// Of the current curses terminal.
bool CanPlaceCursor();

// Sends the current terminal's control string of that terminfo name, if it
// has one, at once.
void SendTerminalString(const char* name);

}  // namespace host::terminal
