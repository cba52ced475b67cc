#pragma once
// A command the terminal tests run to its end (tmux, lpadmin, lpstat), with
// what it wrote.

#include <optional>
#include <string>
#include <vector>

namespace terminal_testing {

struct CommandResult {
  int status;  // the exit status; -1 when it did not exit
  std::string output;
};

struct CommandOptions {
  // False: standard output goes nowhere. A command that starts a server would
  // leave the server holding the pipe, and the wait for its end would last.
  bool captureOutput = true;
  bool captureErrors = false;  // standard error joins the output
  // Exactly this environment; the test's own when none is given.
  std::optional<std::vector<std::string>> environment;
};

// Runs argv (no shell; argv[0] is looked up on PATH).
CommandResult RunCommand(const std::vector<std::string>& argv, const CommandOptions& options = {});

}  // namespace terminal_testing
