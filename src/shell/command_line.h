#pragma once
// The options a Linux user looks for first, which run without a terminal:
// --export (with --format and --settings), --help and --version.

#include <optional>
#include <string>
#include <vector>

namespace shell {

// Runs the option that `arguments` (the program's name not among them) begin
// with and returns the exit status; nothing when the first argument is no
// option (it does not begin with "--"), for the program to start as usual.
std::optional<int> RunCommandLineOption(const std::vector<std::string>& arguments);

// The arguments the program starts on: without any, the directory named by
// $HRSLAT_DIR when it is set; else the arguments as given.
std::vector<std::string> StartArguments(const std::vector<std::string>& arguments);

}  // namespace shell
