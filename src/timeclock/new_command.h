#pragma once
// hrslat --new: the card New makes for a period, saved under the name given.

#include <cstdint>
#include <filesystem>
#include <string>

#include "config/settings_record.h"
#include "host/clock.h"
#include "host/environment.h"

namespace timeclock {

struct NewRequest {
  std::int32_t friday;              // the day number of the period's second Friday
  std::string cardFile;             // as named on the command line
  std::string mailboxName;          // the name a running copy gives its mailbox
  std::filesystem::path configDir;  // the settings' directory; empty for none
  config::Settings settings;        // the name, the department and the default times
  bool empty = false;               // the days left blank, without the default times
  bool replace = false;             // a file of that name is replaced rather than refused
};

// The exit status: 0 when saved, with one line on what; 1, with one line on
// standard error and nothing written, when the name is taken (without
// `replace`) or the card cannot be written.
int RunNew(const NewRequest& request, host::Clock& clock, const host::Environment& environment);

}  // namespace timeclock
