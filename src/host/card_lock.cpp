/*
 * Retries a file lock with short pauses until it is taken, cannot be made, or has been held too
 * long, and words the refusal for the user. An empty result means that nothing stands in the
 * writer's way.
 */
#include "host/card_lock.h"

#include <chrono>
#include <cstring>

#include "host/running_copies.h"

namespace host {

namespace {

// A writer holds the lock for about a millisecond; one that holds it longer
// than this is stuck.
constexpr std::chrono::milliseconds kLongestWait{2000};
constexpr std::chrono::milliseconds kRetryAfter{1};

}  // namespace

std::optional<CardLock::Refusal> CardLock::Take(const std::filesystem::path& cardFile,
                                                Clock& clock) {
  const std::optional<std::filesystem::path> named = PunchLockFile(cardFile);
  // An empty result here too: the caller goes on, though no lock is held.
  if (!named) return std::nullopt;
  const std::filesystem::path& file = *named;
  std::chrono::milliseconds waited{0};
  for (;;) {
    switch (lock_.Take(file)) {
      case LockFile::Outcome::kTaken:
        return std::nullopt;
      case LockFile::Outcome::kNoLockFile:
        return Refusal{true, cardFile.string() + ": its punch lock " + file.string() +
                                 " cannot be made: " + std::strerror(lock_.error())};
      case LockFile::Outcome::kHeldByAnother:
        break;
    }
    if (waited >= kLongestWait) {
      const std::optional<long> pid = LockHolder(file);
      return Refusal{false, cardFile.string() + ": another punch" +
                                (pid ? HolderNote(*pid) : std::string()) + " has held its lock " +
                                file.string() + " for " +
                                std::to_string(kLongestWait.count() / 1000) + " seconds"};
    }
    clock.Pause(kRetryAfter);
    // Counts the pauses asked for, not time measured, so a clock that skips the waiting still ends
    // the loop: after 2000 pauses of 1 ms the next failed try refuses.
    waited += kRetryAfter;
  }
}

}  // namespace host
