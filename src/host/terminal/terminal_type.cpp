#include "host/terminal/terminal_type.h"

#include <ncursesw/curses.h>
#include <ncursesw/term.h>
#include <unistd.h>

namespace host::terminal {

std::string TerminalTypeProblem(const char* type) {
  if (type == nullptr || *type == '\0') return "the terminal type is not set (TERM)";
  int error = 0;
  if (setupterm(type, STDOUT_FILENO, &error) != OK) {
    return "terminal type " + std::string(type) + " is not known";
  }
  const char* cursorAddress = tigetstr("cup");
  const bool placesCursor =
      cursorAddress != nullptr && cursorAddress != reinterpret_cast<const char*>(-1);
  del_curterm(cur_term);
  return placesCursor ? "" : "terminal type " + std::string(type) + " cannot place the cursor";
}

}  // namespace host::terminal
