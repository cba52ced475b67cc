#pragma once
// toml++ 3.3 asks of characters after whitespace and in keys whether they are
// whitespace, and its answer is undefined for most characters from U+0080 to
// U+FEFE (its table ends in an unreachable default): a malformed panel
// library could reach it. Before parsing, each such character is moved to the
// private use plane 15 (U+F0000 on), which toml++ answers rightly, and the
// texts the loader takes are moved back.

#include <optional>
#include <string>
#include <string_view>

namespace host::panels {

struct Shielded {
  std::string text;
  // The line of a character of plane 15 in the file itself, which the
  // shielding could not tell apart; 0 when there is none.
  int planeFifteenLine = 0;
};

Shielded ShieldedForToml(std::string_view utf8);

// `utf8` with every shielded character back in its place.
std::string Unshielded(std::string_view utf8);

}  // namespace host::panels
