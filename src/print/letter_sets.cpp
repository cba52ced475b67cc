#include "print/letter_sets.h"

#include <algorithm>
#include <optional>

#include "host/cp437.h"

namespace print {

namespace {

// Unicode's capital of each small letter of code page 437 that has one.
char32_t CapitalOf(char32_t c) {
  if (c >= U'a' && c <= U'z') return c - U'a' + U'A';
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;     // à to þ, but ÷
  if (c == 0xFF) return 0x178;                                  // ÿ Ÿ
  if (c == 0xB5) return 0x39C;                                  // µ Μ
  if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 0x20;  // α to ω
  return c;
}

}  // namespace

std::u32string Capitals(std::string_view cp437) {
  std::u32string capitals;
  capitals.reserve(cp437.size());
  for (char byte : cp437) {
    capitals += CapitalOf(host::cp437::ToUnicode(static_cast<unsigned char>(byte)));
  }
  return capitals;
}

char WindowsLatin1Of(char32_t c) {
  if ((c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c <= 0xFF)) {
    return static_cast<char>(c);  // where it agrees with Latin-1
  }
  if (c == 0x0192) return '\x83';  // ƒ
  if (c == 0x0178) return '\x9F';  // Ÿ
  return 0;
}

TitleText TitleTextOf(std::string_view cp437, const std::u32string& capitals) {
  if (std::all_of(capitals.begin(), capitals.end(), [](char32_t c) { return c < 0x80; })) {
    return {TitleSet::kAscii, std::string(capitals.begin(), capitals.end())};
  }
  // PC-8's capital of each letter, or the letter as it is where PC-8 has none.
  std::string pc8(cp437);
  bool everyCapital = true;
  for (std::size_t i = 0; i < capitals.size(); ++i) {
    const std::optional<unsigned char> byte = host::cp437::FromUnicode(capitals[i]);
    if (byte) pc8[i] = static_cast<char>(*byte);
    everyCapital = everyCapital && byte;
  }
  std::string latin1;
  for (char32_t c : capitals) latin1 += WindowsLatin1Of(c);
  if (everyCapital || latin1.find('\0') != std::string::npos) return {TitleSet::kPc8, pc8};
  return {TitleSet::kWindowsLatin1, latin1};
}

}  // namespace print
