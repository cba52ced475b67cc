#include "host/panels/toml_shield.h"

namespace host::panels {

namespace {

constexpr char32_t kPlaneFifteen = 0xF0000;
constexpr char32_t kFirstShielded = 0x80;
constexpr char32_t kLastShielded = 0xFEFE;

// The characters toml++ takes as whitespace: they keep their meaning.
bool IsTomlWhitespace(char32_t c) {
  return c == 0x85 || c == 0xA0 || c == 0x1680 || c == 0x180E || (c >= 0x2000 && c <= 0x200B) ||
         c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x2060 || c == 0x3000 ||
         c == 0xFEFF;
}

bool IsShielded(char32_t c) {
  return c >= kFirstShielded && c <= kLastShielded && !IsTomlWhitespace(c);
}

// The well-formed UTF-8 character at `at` and its length; length 0 where none
// starts (toml++ reports such bytes itself).
std::size_t CharacterAt(std::string_view text, std::size_t at, char32_t& code) {
  const auto lead = static_cast<unsigned char>(text[at]);
  const std::size_t length = lead < 0x80   ? 1
                             : lead < 0xC2 ? 0
                             : lead < 0xE0 ? 2
                             : lead < 0xF0 ? 3
                             : lead < 0xF5 ? 4
                                           : 0;
  if (length == 0 || at + length > text.size()) return 0;
  code = length == 1 ? lead : lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[at + k]);
    if ((next & 0xC0) != 0x80) return 0;
    code = (code << 6) | (next & 0x3F);
  }
  constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kLeast[length] || code > 0x10FFFF || (code >= 0xD800 && code < 0xE000)) return 0;
  return length;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Each well-formed character through `move`, every other byte as it is.
template <typename Move>
std::string Mapped(std::string_view utf8, Move move) {
  std::string out;
  out.reserve(utf8.size() + utf8.size() / 4);
  for (std::size_t at = 0; at < utf8.size();) {
    char32_t code = 0;
    const std::size_t length = CharacterAt(utf8, at, code);
    if (length == 0) {
      out += utf8[at++];
      continue;
    }
    AppendUtf8(out, move(code));
    at += length;
  }
  return out;
}

}  // namespace

Shielded ShieldedForToml(std::string_view utf8) {
  Shielded shielded;
  int line = 1;
  shielded.text = Mapped(utf8, [&](char32_t c) {
    if (c == '\n') ++line;
    if (c >= kPlaneFifteen && c < kPlaneFifteen + 0x10000 && shielded.planeFifteenLine == 0) {
      shielded.planeFifteenLine = line;
    }
    return IsShielded(c) ? kPlaneFifteen + c : c;
  });
  return shielded;
}

std::string Unshielded(std::string_view utf8) {
  return Mapped(utf8, [](char32_t c) {
    return c >= kPlaneFifteen + kFirstShielded && c <= kPlaneFifteen + kLastShielded &&
                   IsShielded(c - kPlaneFifteen)
               ? c - kPlaneFifteen
               : c;
  });
}

}  // namespace host::panels
