#include "host/terminal/report_text.h"

#include <cstdio>
#include <optional>

namespace host::terminal {

namespace {

struct Character {
  char32_t code;
  std::size_t length;
};

// The UTF-8 character at `at`; nothing where no well-formed one starts (an
// overlong form counts as none: some terminals would read it as a control).
std::optional<Character> CharacterAt(std::string_view text, std::size_t at) {
  constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  const auto lead = static_cast<unsigned char>(text[at]);
  const std::size_t length = lead < 0x80   ? 1
                             : lead < 0xC0 ? 0
                             : lead < 0xE0 ? 2
                             : lead < 0xF0 ? 3
                             : lead < 0xF8 ? 4
                                           : 0;
  if (length == 0 || at + length > text.size()) return std::nullopt;
  char32_t code = length == 1 ? lead : lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[at + k]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    code = (code << 6) | (next & 0x3F);
  }
  if (code < kLeast[length] || code > 0x10FFFF || (code >= 0xD800 && code < 0xE000)) {
    return std::nullopt;
  }
  return Character{code, length};
}

bool IsControl(char32_t code) {
  return (code < 0x20 && code != '\n') || (code >= 0x7F && code < 0xA0);
}

std::string Escape(const char* format, unsigned value) {
  char text[16];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace

std::string ReportText(std::string_view utf8) {
  std::string out;
  for (std::size_t at = 0; at < utf8.size();) {
    std::optional<Character> character = CharacterAt(utf8, at);
    if (!character) {
      out += Escape("\\x%02X", static_cast<unsigned char>(utf8[at++]));
    } else {
      out += IsControl(character->code) ? Escape("\\u%04X", character->code)
                                        : std::string(utf8.substr(at, character->length));
      at += character->length;
    }
  }
  return out;
}

}  // namespace host::terminal
