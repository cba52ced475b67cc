#pragma once
// What the running program shares: made once by the start-up and handed down
// to every operation through its context.

#include <filesystem>
#include <string>

#include "host/host.h"

namespace core {

// How the error trap tells the interrupted operation which recovery it made.
enum class RecoveryNote {
  kNone,
  kDefaultSettingsWritten,  // the configuration check opens the file again
  kCardFileNotOpened,       // Load asks for a file name again
};

struct RunState {
  // The configuration directory, as the system names it: found once at start
  // from the command-line argument.
  std::filesystem::path configDir;
  // The message window's lines; a message of N lines fills indices 0 to N-1.
  host::PopupLines messageLines;
  // The name of the operation last begun ("Main", "Input", "Print", ...).
  std::string errorContext;
  RecoveryNote recoveryNote = RecoveryNote::kNone;
  // The place of the failure the error trap is judging (see locations.h).
  int errorLocation = 0;
};

}  // namespace core
