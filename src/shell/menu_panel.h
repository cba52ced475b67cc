#pragma once
// The fields of the "menu" panel that the program writes to or moves to.

namespace shell::menu_panel {

inline constexpr int kFirstChoiceField = 1;  // where the cursor stands when the menu comes up
inline constexpr int kCurrentFileField = 8;

}  // namespace shell::menu_panel
