#pragma once
// The few items the whole program shares.

#include <string>

#include "host/host.h"

namespace shell {

// The configuration directory: the command-line argument trimmed and ending in
// a backslash. Files of that directory are ConfigDir + name. It keeps the
// spelling typed, so that it reaches the directory the user named beside
// others spelled differently; messages show it upper-cased.
extern std::string ConfigDir;

// The message window's lines; a message of N lines fills indices 0 to N-1.
extern host::PopupLines MessageLines;

// The name of the operation last begun ("Main", "Input", "Print", ...).
extern std::string ErrorContext;

// Set by the error trap right after a recovery ("Conf", "Load"); emptied by
// the operation that reads it.
extern std::string RecoveryNote;

// The place of the failure the error trap is judging (see locations.h).
extern int ErrorLocation;

// The version text shown in the menu title and printed on the card.
inline constexpr const char* kVersionText = "1.03";

// Back to the state of a program that has just started (tests use it).
void ResetProgramWide();

}  // namespace shell
