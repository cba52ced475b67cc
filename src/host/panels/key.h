#pragma once
// One key or mouse click as a panel sees it, whatever terminal it came from.

#include <optional>
#include <string_view>

namespace host::panels {

struct Key {
  enum class Kind {
    kCharacter,  // a printable character; value is its CP437 byte
    kEnter,
    kEscape,
    kTab,
    kBackTab,
    kUp,
    kDown,
    kLeft,
    kRight,
    kBackspace,
    kEmptyField,  // Ctrl-U
    kFunction,    // value is the number: 1 for F1
    kControl,     // a letter with Ctrl; value is the upper-case letter
    kClick,       // row and col inside the window, from 0
  };
  Kind kind = Kind::kCharacter;
  int value = 0;
  int row = 0;
  int col = 0;

  static Key Character(unsigned char byte) { return {Kind::kCharacter, byte}; }
  static Key Click(int row, int col) { return {Kind::kClick, 0, row, col}; }

  // The same key exactly; a key pressed is judged with Matches.
  bool operator==(const Key&) const = default;
};

// The key a panel library names: "Enter", "Escape", "Space", "F1" to "F12",
// "Ctrl-A" to "Ctrl-Z" (for terminals without function keys), or one
// printable ASCII character. Nothing for any other name.
std::optional<Key> KeyNamed(std::string_view name);

// Whether `pressed` is the key `binding` names; letters match either case.
bool Matches(const Key& binding, const Key& pressed);

}  // namespace host::panels
