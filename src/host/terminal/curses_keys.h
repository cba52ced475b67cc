#pragma once
// The keys curses makes of the terminal's sequences (arrows, Shift-Tab,
// function keys), by their curses key codes.

#include <optional>

#include "host/panels/key.h"

namespace host::terminal {

// The panel key of a curses key code; nothing for a code that is no key the
// panels take.
std::optional<panels::Key> KeyOfCursesCode(int code);

}  // namespace host::terminal
