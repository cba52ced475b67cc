#pragma once
// The lock that every writer of one card file takes while it reads, checks
// and replaces it: the punches of the card and the program's Save take turns
// through it, so that none writes over what another has just written.

#include <filesystem>
#include <optional>
#include <string>

#include "host/clock.h"
#include "host/lock_file.h"

namespace host {

class CardLock {
 public:
  struct Refusal {
    // The lock file cannot be made where the card is (a directory the writer
    // may not write): no writer of the card can take it there.
    bool noLockFile;
    std::string line;  // what stands in the way
  };

  // Takes the lock of `cardFile` (".NAME.hrslat-lock" beside the file it
  // reaches), held while this object lives; none for a name that reaches no
  // regular file. While another writer holds it, waits on `clock` up to two
  // seconds: a writer holds it for about a millisecond. When it cannot be
  // had: why.
  std::optional<Refusal> Take(const std::filesystem::path& cardFile, Clock& clock);

 private:
  LockFile lock_;
};

}  // namespace host
