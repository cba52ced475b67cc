/*
 * Turns key names from a panel library into Key values and compares a pressed key with such a
 * binding.
 */
#include "host/panels/key.h"

#include <string>

#include "host/text.h"

namespace host::panels {

std::optional<Key> KeyNamed(std::string_view name) {
  if (name == "Enter") return Key{Key::Kind::kEnter};
  if (name == "Escape") return Key{Key::Kind::kEscape};
  if (name == "Space") return Key::Character(' ');
  if (name.size() == 1 && name[0] > ' ' && name[0] < 0x7F) {
    return Key::Character(static_cast<unsigned char>(name[0]));
  }
  // Only capitals are accepted after "Ctrl-", so the stored value is already the upper-case letter
  // that Key promises.
  if (name.size() == 6 && name.starts_with("Ctrl-") && name[5] >= 'A' && name[5] <= 'Z') {
    return Key{Key::Kind::kControl, name[5]};
  }
  if (name.size() >= 2 && name.size() <= 3 && name[0] == 'F' && name[1] >= '1' && name[1] <= '9') {
    // The digit checked above keeps stoi from throwing. It would read "F1x" as 1, which digitsOnly
    // rejects; "F13" falls to the limit of 12.
    int number = std::stoi(std::string(name.substr(1)));
    bool digitsOnly = name.size() == 2 || IsDigit(name[2]);
    if (digitsOnly && number <= 12) return Key{Key::Kind::kFunction, number};
  }
  return std::nullopt;
}

bool Matches(const Key& binding, const Key& pressed) {
  if (binding.kind != pressed.kind) return false;
  if (binding.kind == Key::Kind::kCharacter) {
    // A character's value is one CP437 byte.
    return LowerLetter(static_cast<char>(binding.value)) ==
           LowerLetter(static_cast<char>(pressed.value));
  }
  return binding.value == pressed.value;
}

}  // namespace host::panels
