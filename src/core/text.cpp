#include "core/text.h"

#include <utility>

namespace core {

std::string UpperCase(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

std::string CapitalLetters(std::string text) {
  static constexpr std::pair<char, char> kCapitals[] = {
      {'\x81', '\x9A'},  // ü Ü
      {'\x82', '\x90'},  // é É
      {'\x84', '\x8E'},  // ä Ä
      {'\x86', '\x8F'},  // å Å
      {'\x87', '\x80'},  // ç Ç
      {'\x91', '\x92'},  // æ Æ
      {'\x94', '\x99'},  // ö Ö
      {'\xA4', '\xA5'},  // ñ Ñ
      {'\xE5', '\xE4'},  // σ Σ
      {'\xED', '\xE8'},  // φ Φ
  };
  text = UpperCase(std::move(text));
  for (char& c : text) {
    for (const auto& [small, capital] : kCapitals) {
      if (c == small) c = capital;
    }
  }
  return text;
}

std::string FitWidth(std::string_view text, std::size_t width) {
  std::string fitted(text.substr(0, width));
  fitted.resize(width, ' ');
  return fitted;
}

std::string RightAligned(std::string_view text, std::size_t width) {
  if (text.size() >= width) return std::string(text.substr(text.size() - width));
  return std::string(width - text.size(), ' ') + std::string(text);
}

}  // namespace core
