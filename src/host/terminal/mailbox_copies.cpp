/*
 * Claims the instance name through the mailbox; a returned text means another copy holds it.
 */
#include "host/terminal/mailbox_copies.h"

namespace host::terminal {

std::optional<std::string> MailboxCopies::Hold(const std::string& /*settingsDir*/) {
  if (!mailbox_.Take(instanceName_)) return "HourSlate runs for this user";
  return std::nullopt;
}

}  // namespace host::terminal
