// The terminal's bytes as keys: UTF-8 decoded byte by byte so that one bad
// byte is refused alone, and Escape followed at once by a key (Alt with it)
// taken as one refused key.

#include "host/terminal/input_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/cp437.h"

namespace host::terminal {
namespace {

using Kind = panels::Key::Kind;

// What the inputs were, one word each: "c:41" a character's CP437 byte in hex,
// a key's name ("Ctrl-" and a letter only for a letter with Ctrl, so that a
// key of its own never reads as one), "refused", "click", "resize".
std::string Word(const Input& input) {
  switch (input.kind) {
    case Input::Kind::kRefused:
      return input.character == 0 ? "refused" : "refused:" + cp437::CodePointName(input.character);
    case Input::Kind::kClick:
    case Input::Kind::kRightClick:
      return "click";
    case Input::Kind::kResize:
      return "resize";
    case Input::Kind::kKey:
      break;
  }
  char text[16];
  switch (input.key.kind) {
    case Kind::kCharacter:
      std::snprintf(text, sizeof text, "c:%02X", static_cast<unsigned>(input.key.value));
      return text;
    case Kind::kEscape:
      return "Escape";
    case Kind::kEnter:
      return "Enter";
    case Kind::kFunction:
      return "F" + std::to_string(input.key.value);
    case Kind::kControl:
      return std::string("Ctrl-") + static_cast<char>(input.key.value);
    case Kind::kEmptyField:
      return "EmptyField";
    case Kind::kBackspace:
      return "Backspace";
    case Kind::kTab:
      return "Tab";
    case Kind::kBackTab:
      return "BackTab";
    case Kind::kUp:
      return "Up";
    case Kind::kDown:
      return "Down";
    case Kind::kLeft:
      return "Left";
    case Kind::kRight:
      return "Right";
    case Kind::kClick:
      return "click";
  }
  return "unknown";
}

// Feeds the bytes as one burst (all waiting at once), then a pause.
std::string Decoded(InputDecoder& decoder, const std::string& bytes) {
  // Plain char may be signed, so 0xC3 could arrive as a negative number without this cast.
  for (char byte : bytes) decoder.TakeByte(static_cast<unsigned char>(byte));
  // The pause settles what is still waiting: "\x1B" alone becomes Escape, and the unfinished
  // "\xE2\x88" becomes one refusal.
  decoder.Pause();
  std::string words;
  while (std::optional<Input> input = decoder.Next())
    words += (words.empty() ? "" : " ") + Word(*input);
  return words;
}

// A new decoder for each call keeps a half-read character or a pending Escape from leaking into
// the next case.
std::string Decoded(const std::string& bytes) {
  InputDecoder decoder;
  return Decoded(decoder, bytes);
}

TEST(InputDecoder, UtfEightBecomesCodePage437AndABadByteIsRefusedAlone) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string words;
  };
  // Some literals are split in two because a hex escape takes as many hex digits as follow:
  // "\x80b" would be read as one escape. The counts of refusals follow from refusing byte by byte.
  // In the overlong form 0xC0 can begin no character and 0xAF is then a continuation byte on its
  // own, which makes two; the surrogate makes three in the same way. A valid character that code
  // page 437 lacks is one refusal, however many bytes it had.
  const std::vector<Case> cases = {
      {"ASCII", "Ab", "c:41 c:62"},
      {"a two-byte character (u with diaeresis)", "M\xC3\xBC", "c:4D c:81"},
      {"a three-byte character (the check mark)", "\xE2\x88\x9A", "c:FB"},
      {"a character code page 437 lacks (the euro), named",
       "\xE2\x82\xAC"
       "a",
       "refused:U+20AC c:61"},
      {"a CJK letter, named", "\xE4\xB8\xAD", "refused:U+4E2D"},
      {"letters without a glyph become their plain letters (L with stroke, o with double acute)",
       "\xC5\x81ukasz Erd\xC5\x91s", "c:4C c:75 c:6B c:61 c:73 c:7A c:20 c:45 c:72 c:64 c:6F c:73"},
      {"a letter with a glyph keeps it (e with acute)", "\xC3\xA9", "c:82"},
      {"a Latin-1 byte in a paste: the rest survives", "M\xFCller",
       "c:4D refused c:6C c:6C c:65 c:72"},
      {"a lone continuation byte",
       "a\x80"
       "b",
       "c:61 refused c:62"},
      {"a character cut short by the next one",
       "\xC3"
       "ab",
       "refused c:61 c:62"},
      {"a character cut short by the pause", "ab\xE2\x88", "c:61 c:62 refused"},
      {"an overlong form",
       "\xC0\xAF"
       "a",
       "refused refused c:61"},
      {"a surrogate",
       "\xED\xA0\x80"
       "a",
       "refused refused refused c:61"},
      {"past U+10FFFF", "\xF4\x90\x80\x80", "refused refused refused refused"},
      {"a four-byte character (an emoji)",
       "\xF0\x9F\x98\x80"
       "a",
       "refused:U+1F600 c:61"},
  };
  for (const Case& c : cases) EXPECT_EQ(Decoded(c.bytes), c.words) << c.what;
}

TEST(InputDecoder, ControlCharactersAreTheirKeysOrCtrlWithALetter) {
  // Ctrl-U, the byte 15h, is the key that empties the field, no Ctrl-letter.
  EXPECT_EQ(Decoded("\r\n\t\x7F\x08\x15"), "Enter Enter Tab Backspace Backspace EmptyField");
  // Ctrl-E and Ctrl-G stand for F9 and F2 on terminals without function keys.
  EXPECT_EQ(Decoded("\x05\x07\x0C"), "Ctrl-E Ctrl-G Ctrl-L");
  EXPECT_EQ(Decoded(std::string(1, '\0') + "\x1C\x1F"), "refused refused refused");
}

TEST(InputDecoder, EscapeAloneIsEscapeButEscapeWithAKeyAtOnceIsOneRefusedKey) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string words;
  };
  // Escape swallows exactly one following key, whole or bad: in "\x1B\xC3\xA9" both bytes of the
  // character go with it, and the "a" after them survives. In the last case the order is reversed,
  // so the cut character is refused first and the Escape, with nothing after it, stands.
  const std::vector<Case> cases = {
      {"Escape alone", "\x1B", "Escape"},
      {"Alt-x",
       "\x1B"
       "x",
       "refused"},
      {"Alt-x then y",
       "\x1B"
       "xy",
       "refused c:79"},
      {"Alt with a two-byte character",
       "\x1B\xC3\xA9"
       "a",
       "refused c:61"},
      {"Alt with Enter", "\x1B\r", "refused"},
      {"Alt with Escape", "\x1B\x1B", "refused"},
      {"Alt with a bad byte",
       "\x1B\xFF"
       "a",
       "refused c:61"},
      {"a character cut short by Escape", "\xC3\x1B", "refused Escape"},
  };
  for (const Case& c : cases) EXPECT_EQ(Decoded(c.bytes), c.words) << c.what;
}

TEST(InputDecoder, EscapeBeforeAKeyCursesMadeIsRefusedButBeforeAClickStandsAlone) {
  const Input f9 = Input::Pressed(panels::Key{Kind::kFunction, 9});
  InputDecoder decoder;
  decoder.TakeByte(0x1B);
  // The first F9 joins the waiting Escape in one refusal; the second finds nothing waiting and
  // comes through.
  decoder.TakeInput(f9);
  decoder.TakeInput(f9);
  decoder.TakeByte(0x1B);
  decoder.TakeInput(Input::ClickAt(Input::Kind::kClick, 3, 4));
  // The empty string adds no byte, so this call just pauses and reads out the queue.
  EXPECT_EQ(Decoded(decoder, ""), "refused F9 Escape click");
}

TEST(InputDecoder, ACharacterSplitBetweenReadsIsWholeWhenNoPauseCameBetween) {
  InputDecoder decoder;
  decoder.TakeByte(0xC3);
  // 0xC3 announces a second byte, so the decoder holds it and has nothing to hand out until 0xBC
  // completes U+00FC, byte 81 in the code page.
  EXPECT_TRUE(decoder.Midway());
  EXPECT_FALSE(decoder.Next());
  EXPECT_EQ(Decoded(decoder, "\xBC"), "c:81");
  EXPECT_FALSE(decoder.Midway());
}

}  // namespace
}  // namespace host::terminal
