#pragma once
// The menu's answer and the current-file field it shows.

#include <string>

#include "config/settings_record.h"

namespace shell {

// The code of Quit, and of an empty answer.
inline constexpr int kQuitCode = 6;

using config::kNoFileText;

// The code of the answer's first byte; an empty answer counts as 6 (Quit).
int MenuCode(const std::string& answer);

// currentFile as the screen shows a file name (ShownFileName), right-aligned
// in 12 characters, trailing blanks removed.
std::string CurrentFileDisplay(const std::string& currentFile);

}  // namespace shell
