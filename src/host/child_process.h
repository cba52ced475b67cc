#pragma once
// Runs a helper program (lp) to its end without ever holding the program
// longer than a deadline or past an end signal.

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace host {

struct ChildOutcome {
  bool succeeded = false;      // it ran and exited with status 0
  bool timedOut = false;       // it was stopped at the deadline
  bool stopped = false;        // it was stopped because the caller wanted it so
  std::string output;          // what it wrote on standard output (the first 4 KB)
  std::string firstErrorLine;  // its first line on standard error, for the user
};

// The program's path, looked up in `path` (a list as $PATH holds it) as a
// shell would; nothing when no executable file of that name is there.
std::optional<std::string> FindOnPath(const std::string& program, const std::string& path);

// Runs `path` with `arguments` (argv[0] first, passed as a list, never through
// a shell), standard input from `input`; its standard output and error are
// collected, so it cannot write over the screen. An end signal stops the child and throws
// host::ProgramEnd; at the deadline the child is killed, and so it is as soon
// as `stopWanted` (asked about every 50 ms while the child runs) says so.
ChildOutcome RunChild(const std::string& path, const std::vector<std::string>& arguments, int input,
                      std::chrono::milliseconds deadline,
                      const std::function<bool()>& stopWanted = {});

}  // namespace host
