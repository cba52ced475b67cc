/*
 * Moves characters from U+0080 to U+FEFE, other than toml++'s whitespace, up by F0000h before
 * parsing, and moves them back in texts taken afterwards. Both directions go through Mapped and
 * share IsShielded, so they agree on which characters move.
 */
#include "host/panels/toml_shield.h"

#include "host/cp437.h"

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

// Each well-formed character through `move`, every other byte as it is.
template <typename Move>
std::string Mapped(std::string_view utf8, Move move) {
  std::string out;
  out.reserve(utf8.size() + utf8.size() / 4);
  for (std::size_t at = 0; at < utf8.size();) {
    const std::size_t length = cp437::Utf8CharacterLength(utf8.substr(at));
    // Malformed bytes pass through unchanged, one at a time.
    if (length == 0) {
      out += utf8[at++];
      continue;
    }
    cp437::AppendUtf8(out, move(cp437::DecodeUtf8(utf8.substr(at, length))[0]));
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
    // Only the first such character is recorded; lines count from 1, which leaves 0 free to mean
    // none.
    if (c >= kPlaneFifteen && c < kPlaneFifteen + 0x10000 && shielded.planeFifteenLine == 0) {
      shielded.planeFifteenLine = line;
    }
    // U+00E9 becomes U+F00E9, for example.
    return IsShielded(c) ? kPlaneFifteen + c : c;
  });
  return shielded;
}

std::string Unshielded(std::string_view utf8) {
  return Mapped(utf8, [](char32_t c) {
    // U+F00A0 stays, as U+00A0 is whitespace and is never shielded. A U+F00E9 from the file itself
    // would also turn into U+00E9, so the round trip is exact only when planeFifteenLine is 0.
    return c >= kPlaneFifteen + kFirstShielded && c <= kPlaneFifteen + kLastShielded &&
                   IsShielded(c - kPlaneFifteen)
               ? c - kPlaneFifteen
               : c;
  });
}

}  // namespace host::panels
