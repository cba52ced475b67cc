#pragma once
// Small text rules shared from the host up. Only the blank counts as a blank,
// only 0 to 9 are digits and only A to Z have lower-case forms: texts are code
// page 437 bytes.

#include <string>
#include <string_view>

namespace host {

// The text without its leading and trailing blanks.
constexpr std::string_view TrimBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') + 1 - first);
}

// The text without its trailing blanks.
constexpr std::string_view TrimTrailingBlanks(std::string_view text) {
  const std::size_t last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The letter A to Z in lower case; every other byte unchanged.
constexpr char LowerLetter(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The letters A to Z in lower case; every other byte unchanged.
inline std::string LowerCase(std::string text) {
  for (char& c : text) c = LowerLetter(c);
  return text;
}

}  // namespace host
