#pragma once
// What keeps a command that changes a card file from losing a change beside
// a running copy: a command is refused while a copy of the program runs
// where it may hold the card (its next Save would write the old card back).
// A command only looks at the program's locks, so a copy that starts
// meanwhile is not refused. The writers of one card take turns through
// host::CardLock.

#include <filesystem>
#include <optional>
#include <string>

#include "host/clock.h"
#include "host/environment.h"

namespace timeclock {

// The line that says where a copy of the program runs that may hold the card
// file `cardFile`: for this user under `mailboxName` (where `environment`
// says its lock lives), on the card's directory, or on `configDir` (the
// settings' directory; empty for none); nothing when none does.
std::optional<std::string> CopyThatMayHoldTheCard(const host::Environment& environment,
                                                  const std::string& mailboxName,
                                                  const std::string& cardFile,
                                                  const std::filesystem::path& configDir);

}  // namespace timeclock
