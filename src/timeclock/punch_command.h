#pragma once
// hrslat --punch: the time now (or the time a punch was forgotten at) into
// that day's field of a card file, the card calculated and saved, one line on
// what was done.

#include <filesystem>
#include <optional>
#include <string>

#include "config/settings_record.h"
#include "host/clock.h"
#include "host/environment.h"
#include "timeclock/punch.h"

namespace timeclock {

struct PunchRequest {
  PunchKind kind;
  std::string cardFile;             // as named on the command line
  std::string mailboxName;          // the name a running copy gives its mailbox
  std::filesystem::path configDir;  // the settings' directory; empty for none
  config::Settings settings;
  std::optional<host::Moment> at = std::nullopt;  // a forgotten punch's time; nothing for now
};

// The exit status: 0 when punched and saved; 1, with one line on standard
// error and the file untouched, when refused.
int RunPunch(const PunchRequest& request, host::Clock& clock, const host::Environment& environment);

}  // namespace timeclock
