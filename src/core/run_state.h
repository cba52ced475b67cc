#pragma once
// What the running program shares: made once by the start-up and handed down
// to every operation through its context.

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
  // The configuration directory: the command-line argument trimmed and ending
  // in a backslash. Files of that directory are configDir + name. It keeps
  // the spelling typed, so that it reaches the directory the user named;
  // messages name it as the system does.
  std::string configDir;
  // The message window's lines; a message of N lines fills indices 0 to N-1.
  host::PopupLines messageLines;
  // The name of the operation last begun ("Main", "Input", "Print", ...).
  std::string errorContext;
  RecoveryNote recoveryNote = RecoveryNote::kNone;
  // The place of the failure the error trap is judging (see locations.h).
  int errorLocation = 0;
};

}  // namespace core
