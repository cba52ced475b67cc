#pragma once
// The locks a running HourSlate holds, taken by a command that changes a card
// file behind the program's back: while they are held no copy starts (it
// could load the card and save it over the change), and while a copy runs the
// command is refused.

#include <filesystem>
#include <optional>
#include <string>

#include "host/environment.h"
#include "host/lock_file.h"

namespace timeclock {

class CopyLocks {
 public:
  // Takes the lock of the running copy's mailbox name for this user, where
  // `environment` says it lives, and, when
  // `configDir` is not empty, the one on that directory (a directory that can
  // hold no lock file is used without it, as the program does); held while
  // this object lives. When a copy holds either: the line that says where.
  std::optional<std::string> Take(const host::Environment& environment,
                                  const std::string& mailboxName,
                                  const std::filesystem::path& configDir);

 private:
  host::LockFile user_;
  host::LockFile directory_;
};

}  // namespace timeclock
