#pragma once
// The title's letters, and the character sets that print them: the card's
// own code page 437 (the printer's PC-8) lacks many capitals (Í, Á, Ë) that
// Windows Latin 1, the printer's other set and the PDF's standard fonts'
// encoding, has.

#include <string>
#include <string_view>

namespace print {

// Code page 437 text in Unicode, every letter in its capital by Unicode's
// rules (í as Í, ÿ as Ÿ, σ as Σ; ß has none and stays).
std::u32string Capitals(std::string_view cp437);

// The Windows Latin 1 byte of a character, or 0 where the set lacks it.
char WindowsLatin1Of(char32_t c);

// The set the title is printed in: plain ASCII where it needs nothing more;
// PC-8 where that has every letter; else Windows Latin 1 where that has
// every letter; else PC-8, with the small letters it has no capital for.
enum class TitleSet { kAscii, kPc8, kWindowsLatin1 };

struct TitleText {
  TitleSet set;
  std::string bytes;  // in `set`
};

// The title `capitals` (Capitals of `cp437`) as the printer takes it.
TitleText TitleTextOf(std::string_view cp437, const std::u32string& capitals);

}  // namespace print
