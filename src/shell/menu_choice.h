#pragma once
// The menu's selection codes and the current-file field it shows.

#include <string>

#include "config/settings.h"

namespace shell {

inline constexpr int kMenuInput = 1;
inline constexpr int kMenuPrint = 2;
inline constexpr int kMenuNew = 3;
inline constexpr int kMenuSave = 4;
inline constexpr int kMenuLoad = 5;
inline constexpr int kMenuConfigure = 7;
inline constexpr int kMenuAcknowledgement = 9;
inline constexpr int kMenuExport = 10;

using config::kNoFileText;

// Every code without an operation of its own quits.
bool MenuQuits(int code);

// The code of the answer's first byte; an empty answer counts as 6 (Quit).
int MenuCode(const std::string& answer);

// currentFile as the screen shows a file name (ShownFileName), right-aligned
// in 12 characters, trailing blanks removed.
std::string CurrentFileDisplay(const std::string& currentFile);

}  // namespace shell
