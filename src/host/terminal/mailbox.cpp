/*
 * Claims a mailbox name through its lock file, or sets one without a file, reusing a lock already
 * held under that name.
 */
#include "host/terminal/mailbox.h"

#include <cstring>
#include <filesystem>

#include "host/failure.h"
#include "host/running_copies.h"

namespace host::terminal {

bool Mailbox::Take(const std::string& name) {
  if (lock_.held() && name_ == name) return true;
  const std::filesystem::path file = MailboxLockFile(MailboxDirectory(environment_), name);
  // Cleared before the attempt, so a refusal or a throw leaves no earlier name behind.
  name_.clear();
  switch (lock_.Take(file)) {
    case LockFile::Outcome::kTaken:
      break;
    case LockFile::Outcome::kHeldByAnother:
      return false;
    case LockFile::Outcome::kNoLockFile:
      throw ProgramEnd{1, "hrslat: cannot open the lock file " + file.string() + ": " +
                              std::strerror(lock_.error()) + "\n"};
  }
  name_ = name;
  return true;
}

void Mailbox::Name(const std::string& name) {
  // After Take("A"), Name("A") keeps the lock; Name("B") releases it.
  if (lock_.held() && name_ == name) return;
  lock_.Release();
  name_ = name;
}

}  // namespace host::terminal
