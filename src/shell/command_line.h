#pragma once
// The command-line actions, which run without a terminal: --export, --punch,
// --report, --help and --version, with the options they take.

#include <optional>
#include <string>
#include <vector>

#include "host/clock.h"
#include "host/environment.h"

namespace shell {

// Runs the action that `arguments` (the program's name not among them) ask
// for and returns the exit status; nothing when no argument is an option
// (none begins with "--"), for the program to start as usual.
std::optional<int> RunCommandLineOption(const std::vector<std::string>& arguments,
                                        host::Clock& clock, const host::Environment& environment);

// The arguments the program starts on: without any, the directory named by
// $HRSLAT_DIR when it is set; else the arguments as given.
std::vector<std::string> StartArguments(const std::vector<std::string>& arguments,
                                        const host::Environment& environment);

}  // namespace shell
