#include "timeclock/copy_locks.h"

#include <chrono>
#include <cstring>
#include <filesystem>

#include "host/running_copies.h"

namespace timeclock {

namespace {

// A punch holds its lock for about a millisecond; one that holds it longer
// than this is stuck.
constexpr std::chrono::milliseconds kLongestWait{2000};
constexpr std::chrono::milliseconds kRetryAfter{1};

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
  const std::filesystem::path cardDir = host::CardFileReached(cardFile).parent_path();
  if (const std::optional<long> pid = host::CopyRunningOnDirectory(cardDir)) {
    return Runs("on the directory " + cardDir.string(), *pid);
  }
  if (configDir.empty()) return std::nullopt;
  if (const std::optional<long> pid = host::CopyRunningOnDirectory(configDir)) {
    return Runs("on the directory " + configDir.string(), *pid);
  }
  return std::nullopt;
}

std::optional<std::string> PunchLock::Take(const std::string& cardFile, host::Clock& clock) {
  const std::optional<std::filesystem::path> named = host::PunchLockFile(cardFile);
  if (!named) return std::nullopt;
  const std::filesystem::path& file = *named;
  std::chrono::milliseconds waited{0};
  for (;;) {
    switch (lock_.Take(file)) {
      case host::LockFile::Outcome::kTaken:
        return std::nullopt;
      case host::LockFile::Outcome::kNoLockFile:
        return cardFile + ": its punch lock " + file.string() +
               " cannot be made: " + std::strerror(lock_.error());
      case host::LockFile::Outcome::kHeldByAnother:
        break;
    }
    if (waited >= kLongestWait) {
      const std::optional<long> pid = host::LockHolder(file);
      return cardFile + ": another punch" + (pid ? host::HolderNote(*pid) : std::string()) +
             " has held its lock " + file.string() + " for " +
             std::to_string(kLongestWait.count() / 1000) + " seconds";
    }
    clock.Pause(kRetryAfter);
    waited += kRetryAfter;
  }
}

}  // namespace timeclock
