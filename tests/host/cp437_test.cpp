/*
 * Checks the mapping between the bytes of code page 437 and Unicode in both directions, and the
 * conversions that go with it. These cover text for a UTF-8 or a plain ASCII terminal, file names
 * and messages that may hold either encoding, and a plain letter for characters the set lacks. The
 * tests share no state and can run in any order. The later ones stand inside the namespace under
 * test and so call its functions unqualified.
 */
#include "host/cp437.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The loop starts at 1 because NUL shows as a blank, and a blank goes back to 20h. The round trip
// also proves that no two of the other bytes share a glyph.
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
  // The no-break space has a byte of its own and must not fall together with the blank at 20h.
  EXPECT_EQ(host::cp437::FromUnicode(U'\u00A0'), 0xFF);
  EXPECT_EQ(host::cp437::FromUnicode(U'€'), std::nullopt);
  EXPECT_EQ(host::cp437::FromUnicode(U'\U0001F600'), std::nullopt);
}

TEST(Cp437, TextForTheTerminalHoldsNoControlCharacter) {
  std::string all;
  for (int byte = 0; byte < 256; ++byte) all += static_cast<char>(byte);
  std::string utf8 = host::cp437::ToUtf8(all);
  // The bytes of a multi-byte UTF-8 sequence are all 80h or above, so a byte below 20h or equal to
  // 7Fh could only be a real control character.
  for (char c : utf8) {
    auto byte = static_cast<unsigned char>(c);
    EXPECT_FALSE(byte < 0x20 || byte == 0x7F) << int(byte);
  }
  // One character for each byte: nothing is dropped and nothing becomes two, so columns counted in
  // bytes still fit.
  EXPECT_EQ(host::cp437::DecodeUtf8(utf8).size(), 256u);
  EXPECT_EQ(host::cp437::ToUtf8("\x01\xC4"), "\u263A\u2500");
}

}  // namespace

namespace host::cp437 {
namespace {

// Under LANG=C the screen shows these stand-ins: never a '?' for a glyph the
// program draws, and never a control character.
TEST(Cp437Ascii, EveryByteHasAPrintableStandInAndAsciiStandsForItself) {
  for (int byte = 0; byte < 256; ++byte) {
    const char standIn = ToAscii(static_cast<unsigned char>(byte));
    EXPECT_TRUE(standIn >= 0x20 && standIn < 0x7F) << byte;
    if (byte >= 0x20 && byte < 0x7F) {
      EXPECT_EQ(standIn, byte);
    }
  }
  struct Case {
    unsigned char byte;
    char standIn;
    const char* glyph;
  };
  const Case cases[] = {
      {0xFB, 'x', "the check mark of an option"},
      {0xC4, '-', "a single line"},
      {0xCD, '-', "a double line"},
      {0xB3, '|', "a single upright"},
      {0xBA, '|', "a double upright"},
      {0xDA, '+', "a corner"},
      {0xB0, '#', "a light shade"},
      {0xDB, '#', "a full block"},
      {0x1A, '>', "the right arrow"},
      {0x18, '^', "the up arrow"},
      {0x81, 'u', "u with diaeresis"},
      {0x00, ' ', "NUL, shown as a blank"},
  };
  for (const Case& c : cases) EXPECT_EQ(ToAscii(c.byte), c.standIn) << c.glyph;
}

}  // namespace
}  // namespace host::cp437

namespace host::cp437 {
namespace {

// A UTF-8 sequence becomes one byte if the set has its glyph and otherwise keeps its bytes. A lone
// 81h, or a C3h with nothing after it, is no complete sequence and stays.
TEST(Cp437Utf8, AUtf8PathInAMessageShowsThroughTheCharacterSetWhereItFits) {
  EXPECT_EQ(WithUtf8Shown(" the /HOME/M\xC3\xBCLLER\\ directory."),
            " the /HOME/M\x81LLER\\ directory.");
  EXPECT_EQ(WithUtf8Shown("/tmp/\xE2\x82\xAC/\xC3\xA9"), "/tmp/\xE2\x82\xAC/\x82");  // no euro here
  // The program's own bytes that are no UTF-8 stay: a card name Müller (81h).
  EXPECT_EQ(WithUtf8Shown("M\x81ller \xC3"), "M\x81ller \xC3");
}

// 81h cannot begin a UTF-8 character, so the first name is read as code page 437 and converted.
// Names that are already valid UTF-8 must not be converted a second time.
TEST(Cp437Utf8, AFileNameReachesTheFileSystemInUtf8AndUtf8StaysAsItIs) {
  EXPECT_EQ(NameToUtf8("M\x81LLER.SAV"), "M\xC3\xBCLLER.SAV");
  EXPECT_EQ(NameToUtf8("\xE5\x8D\xA1/HrSlat.Cfg"), "\xE5\x8D\xA1/HrSlat.Cfg");
  EXPECT_EQ(NameToUtf8("WEEK12.SAV"), "WEEK12.SAV");
  // A directory from the command line stays as given, whatever it holds.
  EXPECT_EQ(NameToUtf8("/home/m\xC3\xBCller/\xC3\x84rger"), "/home/m\xC3\xBCller/\xC3\x84rger");
}

// Unlike a message, a shown name keeps no bytes of a character the set lacks: the whole sequence
// becomes one FEh, whether it had two bytes (C5 81) or three (E5 8D A1).
TEST(Cp437Utf8, AFileNameShowsAsWrittenWithAStandInForWhatTheSetLacks) {
  struct Case {
    std::string name;
    std::string shown;
  };
  for (const Case& c : {
           Case{"M\xC3\xBCller.SAV", "M\x81ller.SAV"},  // UTF-8 from the file system
           Case{"M\x81ller.SAV", "M\x81ller.SAV"},      // as typed here
           Case{"\xC5\x81ukasz.SAV", "\xFEukasz.SAV"},  // no PC glyph
           Case{"\xE5\x8D\xA1.SAV", "\xFE.SAV"},        // CJK
           Case{"WEEK12.SAV", "WEEK12.SAV"},
       }) {
    EXPECT_EQ(ShownFileName(c.name), c.shown) << c.name;
  }
}

// The multiplication sign lies among the accented letters in Unicode, so a plain range check would
// wrongly give it a letter.
TEST(Cp437, LettersWithoutAGlyphHaveTheirPlainLetterAndOthersNone) {
  EXPECT_EQ(BaseLetter(U'\u0141'), 'L');  // Ł
  EXPECT_EQ(BaseLetter(U'\u0151'), 'o');  // ő
  EXPECT_EQ(BaseLetter(U'\u00D8'), 'O');  // Ø
  EXPECT_EQ(BaseLetter(U'\u021B'), 't');  // ț
  EXPECT_EQ(BaseLetter(U'\u017E'), 'z');  // ž
  EXPECT_EQ(BaseLetter(U'\u01B0'), 'u');  // ư
  EXPECT_EQ(BaseLetter(U'\u01CE'), 'a');  // ǎ
  EXPECT_EQ(BaseLetter(U'\u1EC5'), 'e');  // ễ
  EXPECT_EQ(BaseLetter(U'\u1E85'), 'w');  // ẅ
  EXPECT_FALSE(BaseLetter(U'\u0152'));    // Œ
  EXPECT_FALSE(BaseLetter(U'\u20AC'));    // €
  EXPECT_FALSE(BaseLetter(U'\u4E2D'));    // a CJK letter
  EXPECT_FALSE(BaseLetter(U'\u00D7'));    // ×, no letter
  // At least four hexadecimal digits are shown, and five where the code point needs them.
  EXPECT_EQ(CodePointName(U'\u20AC'), "U+20AC");
  EXPECT_EQ(CodePointName(U'\U0001F600'), "U+1F600");
}

}  // namespace
}  // namespace host::cp437
