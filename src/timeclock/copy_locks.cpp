/*
 * Looks for a running copy in three places and words the first one found: the user's mailbox, the
 * card's directory, then the settings' directory. Later places are not looked at once one has
 * answered.
 */
#include "timeclock/copy_locks.h"

#include <filesystem>

#include "host/running_copies.h"

namespace timeclock {

namespace {

std::string Runs(const std::string& where, long pid) {
  return "HourSlate runs " + where + host::HolderNote(pid) + " and may hold the card";
}

}  // namespace

std::optional<std::string> CopyThatMayHoldTheCard(const host::Environment& environment,
                                                  const std::string& mailboxName,
                                                  const std::string& cardFile,
                                                  const std::filesystem::path& configDir) {
  if (const std::optional<long> pid = host::CopyRunningForUser(environment, mailboxName)) {
    return Runs("for this user", *pid);
  }
  // The directory comes from the path that CardFileReached gives, not from the name as typed.
  const std::filesystem::path cardDir = host::CardFileReached(cardFile).parent_path();
  if (const std::optional<long> pid = host::CopyRunningOnDirectory(cardDir)) {
    return Runs("on the directory " + cardDir.string(), *pid);
  }
  // Without a settings directory the search ends here, so CopyRunningOnDirectory is not asked
  // about an empty path.
  if (configDir.empty()) return std::nullopt;
  if (const std::optional<long> pid = host::CopyRunningOnDirectory(configDir)) {
    return Runs("on the directory " + configDir.string(), *pid);
  }
  return std::nullopt;
}

}  // namespace timeclock
