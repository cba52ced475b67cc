#pragma once
// hrslat --import: a card file filled from data recorded elsewhere, the
// card's own JSON or Timewarrior's export, calculated as F9 does and saved.

#include <filesystem>
#include <optional>
#include <string>

#include "config/settings_record.h"
#include "export/imported_data.h"
#include "host/clock.h"
#include "host/environment.h"

namespace timeclock {

struct ImportRequest {
  std::string dataFile;                             // as named on the command line
  std::string cardFile;                             // the same
  std::string mailboxName;                          // the name a running copy gives its mailbox
  std::filesystem::path configDir;                  // the settings' directory; empty for none
  std::optional<card_export::ImportSource> source;  // nothing: as the data's shape shows
  long long gapSeconds;  // the shortest gap between two of Timewarrior's shifts
  // The rules; for a card that is not there yet, made as --new makes it, the
  // name, the department and the default times too.
  config::Settings settings;
  bool empty = false;  // a card made has its days blank
};

// The exit status: 0 when saved; 1 when saved with days of the data left out
// (outside the card's period, each named on standard error), or, with one
// line on standard error and the file untouched, when the data or the card
// cannot be read, F9 refuses the result or it cannot be written.
int RunImport(const ImportRequest& request, host::Clock& clock,
              const host::Environment& environment);

}  // namespace timeclock
