#pragma once
// Where the command-line options take their settings from: the directory of
// --settings DIR, else $HRSLAT_DIR, else none (and then no overtime rule).

#include <optional>
#include <string>

#include "config/settings.h"

namespace shell {

// $HRSLAT_DIR, when it is set and not empty.
std::optional<std::string> DirectoryOfEnvironment();

struct NamedSettings {
  std::string dir;            // as named; "" when none was
  config::Settings settings;  // with none named: no overtime rule, no default times
};

// The settings of `given` (the value of --settings), else of $HRSLAT_DIR;
// without either none, and standard error says once that no overtime rule
// applies. A status, after one line on standard error, when the settings
// named cannot be read.
std::optional<int> ReadNamedSettings(const std::optional<std::string>& given, NamedSettings& named);

}  // namespace shell
