/*
 * Translates between single bytes and Unicode through one table of 256 glyphs, read by index one
 * way and, inverted and sorted, by binary search the other. Utf8Followers, Utf8Continues and
 * Utf8CharacterLength judge whether bytes form a character, while DecodeUtf8 trusts its input and
 * only gathers bits. WithUtf8Shown and NameToUtf8 use that judgment to walk mixed text in opposite
 * directions. ShownFileName goes through NameToUtf8 first, so that the decoder gets valid text.
 */
#include "host/cp437.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>
#include <utility>

namespace host::cp437 {

namespace {

constexpr std::array<char16_t, 256> kGlyphs = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9, 0x2642,
    0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC, 0x0020, 0x0021, 0x0022, 0x0023,
    0x0024, 0x0025, 0x0026, 0x0027, 0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037, 0x0038, 0x0039, 0x003A, 0x003B,
    0x003C, 0x003D, 0x003E, 0x003F, 0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F, 0x0050, 0x0051, 0x0052, 0x0053,
    0x0054, 0x0055, 0x0056, 0x0057, 0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067, 0x0068, 0x0069, 0x006A, 0x006B,
    0x006C, 0x006D, 0x006E, 0x006F, 0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302, 0x00C7, 0x00FC, 0x00E9, 0x00E2,
    0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2,
    0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566,
    0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0,
    0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A,
    0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// Each byte's ASCII stand-in, 32 bytes a row.
constexpr std::string_view kAscii =
    " oo*****#o#mfdd*><|!PS-|^v><L-^v"
    " !\"#$%&'()*+,-./0123456789:;<=>?"
    "@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_"
    "`abcdefghijklmnopqrstuvwxyz{|}~^"
    "CueaaaaceeeiiiAAEaAooouuyOUcLYPf"
    "aiounNao?--//!<>###|++++++|+++++"
    "++++-++++++++-+++++++++++++#####"
    "aBGpSsutFOOd8fen=+><()/~o..xn2# ";
static_assert(kAscii.size() == 256);

using Entry = std::pair<char16_t, unsigned char>;

// Glyph to byte, sorted by glyph. Byte 00h is left out: its blank is 20h's.
std::array<Entry, 255> SortedByGlyph() {
  std::array<Entry, 255> entries{};
  for (int byte = 1; byte < 256; ++byte) {
    entries[static_cast<std::size_t>(byte - 1)] = {kGlyphs[static_cast<std::size_t>(byte)],
                                                   static_cast<unsigned char>(byte)};
  }
  std::sort(entries.begin(), entries.end());
  return entries;
}

}  // namespace

// The lead byte tells the length and each follower carries six bits: U+20AC becomes E2 82 AC. The
// value is not checked, so the caller must pass a real code point.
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

char32_t ToUnicode(unsigned char byte) { return kGlyphs[byte]; }

char ToAscii(unsigned char byte) { return kAscii[byte]; }

std::optional<unsigned char> FromUnicode(char32_t c) {
  // Printable ASCII is its own byte: most of any text, so it skips the search.
  if (c >= 0x20 && c < 0x7F) return static_cast<unsigned char>(c);
  // Built once, at the first call that gets past the ASCII shortcut.
  static const std::array<Entry, 255> byGlyph = SortedByGlyph();
  if (c > 0xFFFF) return std::nullopt;
  // Pairs compare by glyph first, and 0 is the lowest byte, so the search lands on the glyph's own
  // entry if there is one. U+000A lands on the entry for 0020h and fails the comparison below: a
  // control code has no byte here, though control bytes have glyphs.
  auto found = std::lower_bound(byGlyph.begin(), byGlyph.end(), Entry{static_cast<char16_t>(c), 0});
  if (found == byGlyph.end() || found->first != c) return std::nullopt;
  return found->second;
}

std::optional<unsigned char> BaseLetter(char32_t c) {
  // Each range's letters from its first code point on, a blank where a
  // letter has no plain one (Æ, Œ, Þ, ŋ) or the code point is no letter.
  struct Range {
    char32_t first;
    std::string_view letters;
  };
  static constexpr std::array<Range, 2> kRanges{{
      // Latin-1 letters, Latin Extended-A and -B
      {0x00C0,
       "AAAAAA CEEEEIIIIDNOOOOO OUUUUY  aaaaaa ceeeeiiiidnooooo ouuuuy y"
       "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIi  JjKk LlLlLlL"
       "lLlNnNnNn   OoOoOo  RrRrRrSsSsSsSsTtTtTtUuUuUuUuUuUuWwYyYZzZzZz "
       "b                      I  l     Oo             Uu    Zz         "
       "             AaIiOoUuUuUuUuUu AaAa  GgGgKkOoOo  j   Gg  NnAa    "
       "AaAaEeEeIiIiOoOoRrRrUuUuSsTt  Hh      AaEeOoOoOoOoYy"},
      // Latin Extended Additional (Vietnamese, Welsh)
      {0x1E00,
       "AaBbBbBbCcDdDdDdDdDdEeEeEeEeEeFfGgHhHhHhHhHhIiIiKkKkKkLlLlLlLlMm"
       "MmMmNnNnNnNnOoOoOoOoPpPpRrRrRrRrSsSsSsSsSsTtTtTtTtUuUuUuUuUuVvVv"
       "WwWwWwWwWwXxXxYyZzZzZzhtwy      AaAaAaAaAaAaAaAaAaAaAaAaEeEeEeEe"
       "EeEeEeEeIiIiOoOoOoOoOoOoOoOoOoOoOoOoUuUuUuUuUuUuUuYyYyYyYy"},
  }};
  for (const Range& range : kRanges) {
    // The position in the string is the distance from the range's first code point: for U+0151 it
    // is 151h - C0h = 145, which holds o. A code point outside both ranges ends as nothing.
    if (c < range.first || c - range.first >= range.letters.size()) continue;
    const char letter = range.letters[c - range.first];
    if (letter == ' ') return std::nullopt;
    return static_cast<unsigned char>(letter);
  }
  return std::nullopt;
}

std::string CodePointName(char32_t c) {
  // Eight hex digits at most, with "U+" and the closing null, take 11 places. Short values are
  // padded to four digits, as in U+00E9.
  char name[12];
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(c));
  return name;
}

bool IsControl(unsigned char byte) { return byte < 0x20 || byte == 0x7F; }

std::string ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  // Control bytes become glyphs as well: 0Ah comes out as U+25D9 and no longer breaks a line.
  for (char byte : bytes) AppendUtf8(out, ToUnicode(static_cast<unsigned char>(byte)));
  return out;
}

std::u32string DecodeUtf8(std::string_view utf8) {
  std::u32string out;
  for (std::size_t i = 0; i < utf8.size();) {
    auto lead = static_cast<unsigned char>(utf8[i]);
    int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    // The mask keeps the lead's payload: five bits with one follower, four with two, three with
    // three. E2 82 AC starts as 2, grows to 82h and ends as 20ACh.
    char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
    // The bound keeps a character cut off at the end from being read past the text.
    for (int k = 1; k <= extra && i + static_cast<std::size_t>(k) < utf8.size(); ++k) {
      c = (c << 6) | (static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]) & 0x3F);
    }
    out += c;
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

// C0h and C1h could only begin overlong forms, F5h and above only code points past U+10FFFF, and
// 80h to BFh are followers; all of them give -1.
int Utf8Followers(unsigned char lead) {
  if (lead < 0x80) return 0;
  if (lead >= 0xC2 && lead <= 0xDF) return 1;
  if (lead >= 0xE0 && lead <= 0xEF) return 2;
  if (lead >= 0xF0 && lead <= 0xF4) return 3;
  return -1;
}

bool Utf8Continues(std::string_view begun, unsigned char next) {
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  // Only the first follower has narrower limits: below A0h after E0h or 90h after F0h the form is
  // overlong, above 9Fh after EDh it is a surrogate, and above 8Fh after F4h it passes U+10FFFF.
  // Followers are not counted here; the caller takes the number from Utf8Followers.
  if (begun.size() == 1) {
    switch (static_cast<unsigned char>(begun[0])) {
      case 0xE0:
        low = 0xA0;
        break;
      case 0xED:
        high = 0x9F;
        break;
      case 0xF0:
        low = 0x90;
        break;
      case 0xF4:
        high = 0x8F;
        break;
      default:
        break;
    }
  }
  return next >= low && next <= high;
}

std::size_t Utf8CharacterLength(std::string_view text) {
  // The text must not be empty, since its first byte is read at once. A character cut short, such
  // as E2 82 alone, gives 0.
  const int followers = Utf8Followers(static_cast<unsigned char>(text[0]));
  if (followers < 0 || text.size() < static_cast<std::size_t>(followers) + 1) return 0;
  for (std::size_t i = 1; i <= static_cast<std::size_t>(followers); ++i) {
    if (!Utf8Continues(text.substr(0, i), static_cast<unsigned char>(text[i]))) return 0;
  }
  return static_cast<std::size_t>(followers) + 1;
}

std::string WithUtf8Shown(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length =
        static_cast<unsigned char>(text[i]) < 0x80 ? 1 : Utf8CharacterLength(text.substr(i));
    std::optional<unsigned char> byte;
    if (length > 1) byte = FromUnicode(DecodeUtf8(text.substr(i, length))[0]);
    if (byte) {
      out += static_cast<char>(*byte);
      i += length;
    } else {
      // Also reached by a valid character without a glyph: its lead is copied here, then each
      // follower in its own turn, as none of them starts a character. So the three bytes of U+20AC
      // stay as they were.
      out += text[i];
      ++i;
    }
  }
  return out;
}

std::string ShownFileName(std::string_view name) {
  constexpr char kStandIn = '\xFE';
  std::string shown;
  for (char32_t c : DecodeUtf8(NameToUtf8(name))) {
    const std::optional<unsigned char> byte = FromUnicode(c);
    shown += byte && !IsControl(*byte) ? static_cast<char>(*byte) : kStandIn;
  }
  return shown;
}

std::string NameToUtf8(std::string_view name) {
  std::string out;
  for (std::size_t i = 0; i < name.size();) {
    const auto byte = static_cast<unsigned char>(name[i]);
    // A lone 81h starts no character and becomes C3 BC, the UTF-8 of ü. The bytes C3h BCh side by
    // side already form one and stay, so a second pass over the result changes nothing.
    const std::size_t length = byte < 0x80 ? 1 : Utf8CharacterLength(name.substr(i));
    if (length == 0) {
      AppendUtf8(out, ToUnicode(byte));
      ++i;
    } else {
      out += name.substr(i, length);
      i += length;
    }
  }
  return out;
}

}  // namespace host::cp437
