#pragma once
// The real terminal as a Screen, for main(): its curses stays behind this
// header, in the one place that touches curses.

#include <memory>
#include <string>

#include "host/terminal/screen.h"

namespace host::terminal {

// `terminalType` is $TERM as the program started.
std::unique_ptr<Screen> MakeCursesScreen(const std::string& terminalType);

}  // namespace host::terminal
