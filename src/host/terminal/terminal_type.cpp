#include "host/terminal/terminal_type.h"

#include <ncursesw/curses.h>
#include <ncursesw/term.h>

#include <cstdio>

namespace host::terminal {

namespace {

const char* TerminalString(const char* name) {
  const char* value = tigetstr(name);
  return value == reinterpret_cast<const char*>(-1) ? nullptr : value;
}

}  // namespace

bool CanPlaceCursor() { return TerminalString("cup") != nullptr; }

void SendTerminalString(const char* name) {
  const char* value = TerminalString(name);
  if (value == nullptr) return;
  // putp writes through stdio's stdout, beside curses' own output.
  putp(value);
  std::fflush(stdout);
}

}  // namespace host::terminal
