#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "host/clock.h"
#include "host/dos_files.h"
#include "host/environment.h"
#include "host/terminal/curses_screen_factory.h"
#include "host/terminal/terminal_host.h"
#include "shell/command_line.h"
#include "shell/start_up.h"

int main(int argc, char** argv) {
  // The shell has split the command line already: each argument is one word,
  // blanks and all.
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  host::dos_files::FailWritesPastTheSizeLimit();
  host::SystemClock clock;
  const host::Environment environment = host::ReadEnvironment();
  if (const std::optional<int> status =
          shell::RunCommandLineOption(arguments, clock, environment)) {
    return *status;
  }
  host::TerminalHost host(host::terminal::MakeCursesScreen(environment.terminal), environment);
  try {
    return shell::RunProgram(host, clock, environment,
                             shell::StartArguments(arguments, environment));
  } catch (const std::exception& error) {
    // A fault of the program itself: the terminal is given back before it is told.
    host.HostStop();
    host::dos_files::WriteStandardError(
        "hrslat: stopped by a fault of the program: " + std::string(error.what()) + "\n");
    return 1;
  }
}
