#include "host/cp437.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Cp437, EveryByteButNulComesBackFromItsGlyph) {
  for (int byte = 1; byte < 256; ++byte) {
    char32_t glyph = host::cp437::ToUnicode(static_cast<unsigned char>(byte));
    EXPECT_EQ(host::cp437::FromUnicode(glyph), byte) << byte;
  }
  EXPECT_EQ(host::cp437::ToUnicode(0), U' ');
  EXPECT_EQ(host::cp437::FromUnicode(U' '), 0x20);
}

TEST(Cp437, KnowsTheGlyphsTheProgramDraws) {
  EXPECT_EQ(host::cp437::FromUnicode(U'─'), 0xC4);
  EXPECT_EQ(host::cp437::FromUnicode(U'║'), 0xBA);
  EXPECT_EQ(host::cp437::FromUnicode(U'é'), 0x82);
  EXPECT_EQ(host::cp437::FromUnicode(U'\u00A0'), 0xFF);
  EXPECT_EQ(host::cp437::FromUnicode(U'€'), std::nullopt);
  EXPECT_EQ(host::cp437::FromUnicode(U'\U0001F600'), std::nullopt);
}

TEST(Cp437, TextForTheTerminalHoldsNoControlCharacter) {
  std::string all;
  for (int byte = 0; byte < 256; ++byte) all += static_cast<char>(byte);
  std::string utf8 = host::cp437::ToUtf8(all);
  for (char c : utf8) {
    auto byte = static_cast<unsigned char>(c);
    EXPECT_FALSE(byte < 0x20 || byte == 0x7F) << int(byte);
  }
  EXPECT_EQ(host::cp437::DecodeUtf8(utf8).size(), 256u);
  EXPECT_EQ(host::cp437::ToUtf8("\x01\xC4"), "\u263A\u2500");
}

}  // namespace
