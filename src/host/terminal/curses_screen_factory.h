#pragma once
// The real terminal as a Screen, for main(): its curses stays behind this
// header, in the one place that touches curses.

#include <memory>

#include "host/terminal/screen.h"

namespace host::terminal {

std::unique_ptr<Screen> MakeCursesScreen();

}  // namespace host::terminal
