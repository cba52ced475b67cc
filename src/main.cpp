#include <exception>
#include <memory>
#include <string>

#include "host/clock.h"
#include "host/dos_files.h"
#include "host/terminal/curses_screen.h"
#include "host/terminal/terminal_host.h"
#include "shell/start_up.h"

int main(int argc, char** argv) {
  std::string tail;
  for (int i = 1; i < argc; ++i) tail += (i > 1 ? " " : "") + std::string(argv[i]);
  host::SystemClock clock;
  host::TerminalHost host(std::make_unique<host::terminal::CursesScreen>());
  try {
    return shell::RunProgram(host, clock, tail);
  } catch (const std::exception& error) {
    // A fault of the program itself: the terminal is given back before it is told.
    host.HostStop();
    host::dos_files::WriteStandardError("HourSlate stopped: " + std::string(error.what()) + "\n");
    return 1;
  }
}
