#pragma once
// hrslat --calculate: F9 on a card file, the card saved as F9 leaves it.

#include <filesystem>
#include <string>

#include "host/clock.h"
#include "host/environment.h"
#include "timecard/card_figures.h"

namespace timeclock {

struct CalculateRequest {
  std::string cardFile;             // as named on the command line
  std::string mailboxName;          // the name a running copy gives its mailbox
  std::filesystem::path configDir;  // the settings' directory; empty for none
  timecard::OvertimeRules rules;
};

// The exit status: 0 when saved, with one line on the grand total and what
// the card held before ("card 79:57, was 79:52"); 1, with one line on
// standard error and the file untouched, when the card cannot be read, F9
// refuses it or it cannot be written.
int RunCalculate(const CalculateRequest& request, host::Clock& clock,
                 const host::Environment& environment);

}  // namespace timeclock
