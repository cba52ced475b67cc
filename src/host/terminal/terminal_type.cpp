#include "host/terminal/terminal_type.h"

#include <ncursesw/curses.h>
#include <ncursesw/term.h>

namespace host::terminal {

bool CanPlaceCursor() {
  const char* cursorAddress = tigetstr("cup");
  return cursorAddress != nullptr && cursorAddress != reinterpret_cast<const char*>(-1);
}

}  // namespace host::terminal
