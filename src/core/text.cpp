/*
 * Small byte-wise helpers, each of which returns a new string.
 */
#include "core/text.h"

namespace core {

std::string UpperCase(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

std::string FitWidth(std::string_view text, std::size_t width) {
  std::string fitted(text.substr(0, width));
  fitted.resize(width, ' ');
  return fitted;
}

std::string RightAligned(std::string_view text, std::size_t width) {
  // Also keeps width - size from wrapping below zero: "12345" in 3 places gives "345".
  if (text.size() >= width) return std::string(text.substr(text.size() - width));
  return std::string(width - text.size(), ' ') + std::string(text);
}

std::string Printable(std::string_view text) {
  std::string kept;
  kept.reserve(text.size());
  for (char c : text) {
    // Where char is signed, bytes from 80h up would compare below 20h and be dropped without the
    // cast.
    if (static_cast<unsigned char>(c) >= 0x20 && c != '\x7F') kept += c;
  }
  return kept;
}

}  // namespace core
