#pragma once
// Whether a terminal type can take the screen at all.

#include <string>

namespace host::terminal {

// Why the terminal type cannot show the screen, for standard error: unknown,
// or without cursor addressing (TERM=dumb), where drawing would only scatter
// characters. Empty when it can.
std::string TerminalTypeProblem(const char* type);

}  // namespace host::terminal
