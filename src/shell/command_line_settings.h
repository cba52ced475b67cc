#pragma once
// Where the command-line options take their settings from: the directory of
// --settings DIR, else $HRSLAT_DIR, else the card's own directory when it
// holds a settings file, else none (and then no overtime rule).

#include <optional>
#include <string>
#include <vector>

#include "config/settings_record.h"
#include "host/environment.h"

namespace shell {

// $HRSLAT_DIR, when it is set and not empty.
std::optional<std::string> DirectoryOfEnvironment(const host::Environment& environment);

// The directory that holds the card file named on the command line.
std::string DirectoryOfCard(const std::string& cardFile);

// The one directory that holds the cards of the report's names (a directory
// or a card file each); nothing when they lie in more than one.
std::optional<std::string> DirectoryOfCards(const std::vector<std::string>& names);

struct NamedSettings {
  std::string dir;            // as named or found; "" when none was
  config::Settings settings;  // with none: no overtime rule, no default times
};

// The settings of `given` (the value of --settings), else of $HRSLAT_DIR,
// else of `cardDirectory` when it holds a settings file (in any spelling),
// else none; standard error says once which settings beside the card are
// used, or that none are and no overtime rule applies. A status, after one
// line on standard error, when the settings cannot be read.
std::optional<int> ReadNamedSettings(const std::optional<std::string>& given,
                                     const host::Environment& environment,
                                     const std::optional<std::string>& cardDirectory,
                                     NamedSettings& named);

}  // namespace shell
