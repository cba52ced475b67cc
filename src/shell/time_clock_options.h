#pragma once
// The time clock's command-line options: --punch and --report.

#include <optional>
#include <string>
#include <vector>

#include "host/clock.h"

namespace shell {

// Runs --punch or --report when `arguments` (the program's name not among
// them) begin with one and returns the exit status; nothing for any other
// first argument.
std::optional<int> RunTimeClockOption(const std::vector<std::string>& arguments,
                                      host::Clock& clock);

}  // namespace shell
