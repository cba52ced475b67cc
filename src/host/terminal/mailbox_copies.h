#pragma once
// RunningCopies through the mailbox name a running copy holds.

#include <string>

#include "host/running_copies.h"
#include "host/terminal/mailbox.h"

namespace host::terminal {

class MailboxCopies : public RunningCopies {
 public:
  // `instanceName`: the name a running copy gives its mailbox.
  explicit MailboxCopies(std::string instanceName) : instanceName_(std::move(instanceName)) {}

  std::optional<std::string> Hold(const std::string& settingsDir) override;

 private:
  std::string instanceName_;
  Mailbox mailbox_;
};

}  // namespace host::terminal
