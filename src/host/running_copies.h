#pragma once
// What keeps HourSlate to one copy per user and per settings directory, for a
// command that changes a card file behind the program's back: while the
// command holds it, no copy starts, and it is refused while a copy runs.

#include <optional>
#include <string>

namespace host {

class RunningCopies {
 public:
  virtual ~RunningCopies() = default;
  // Takes what a running copy holds for this user and, when `settingsDir` is
  // not empty, for that directory, until the process ends; or, when a copy
  // runs, one line that says where.
  virtual std::optional<std::string> Hold(const std::string& settingsDir) = 0;
};

}  // namespace host
