#pragma once
// Whether the terminal curses has set up can take the screen at all: one
// without cursor addressing (TERM=dumb) would only scatter characters. (term.h
// has macros that clash with the screen's own code, hence a file of its own.)

namespace host::terminal {

// Of the current curses terminal.
bool CanPlaceCursor();

}  // namespace host::terminal
