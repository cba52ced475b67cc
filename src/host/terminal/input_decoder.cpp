/*
 * Bytes and ready-made inputs pass through one small state machine into a queue that Next empties.
 * An Escape, or the first bytes of a character, is held back until the following input or Pause
 * settles what it is. Finished keys go through Complete, which a held Escape turns into a refusal;
 * a lone Escape goes straight to the queue.
 */
#include "host/terminal/input_decoder.h"

#include "host/cp437.h"

namespace host::terminal {

namespace {

constexpr unsigned char kEscape = 0x1B;

Input Refused() { return Input::Of(Input::Kind::kRefused); }

}  // namespace

void InputDecoder::TakeByte(unsigned char byte) {
  if (Midway()) {
    if (cp437::Utf8Continues(partial_, byte)) {
      partial_ += static_cast<char>(byte);
      if (--due_ == 0) {
        const char32_t character = cp437::DecodeUtf8(partial_)[0];
        partial_.clear();
        Complete(FromCharacter(character));
      }
      return;
    }
    // The byte does not continue the character, so the stump is refused and the byte starts afresh
    // below: 0xC3 then 'A' gives one refusal and an A.
    RefusePartial();
  }
  if (byte == kEscape) {
    // Escape after Escape is Alt with Escape; otherwise the next key decides.
    if (escape_) {
      Complete(Refused());
    } else {
      escape_ = true;
    }
    return;
  }
  const int followers = cp437::Utf8Followers(byte);
  if (followers == 0) {
    Complete(FromCharacter(byte));
  } else if (followers < 0) {
    Complete(Refused());
  } else {
    partial_ = static_cast<char>(byte);
    due_ = followers;
  }
}

void InputDecoder::TakeInput(Input input) {
  if (Midway()) RefusePartial();
  const bool key = input.kind == Input::Kind::kKey || input.kind == Input::Kind::kRefused;
  if (escape_ && !key) {
    // A click or a resize is no Alt combination: the Escape stood alone.
    escape_ = false;
    ready_.push_back(Input::Pressed(panels::Key{panels::Key::Kind::kEscape}));
  }
  Complete(input);
}

bool InputDecoder::Pause() {
  // An Escape held before the cut character goes with it: Complete clears it, and both make one
  // refusal.
  if (Midway()) {
    RefusePartial();
    return true;
  }
  if (!escape_) return false;
  escape_ = false;
  ready_.push_back(Input::Pressed(panels::Key{panels::Key::Kind::kEscape}));
  return true;
}

std::optional<Input> InputDecoder::Next() {
  if (ready_.empty()) return std::nullopt;
  Input input = ready_.front();
  ready_.pop_front();
  return input;
}

void InputDecoder::Complete(Input input) {
  if (escape_) {
    escape_ = false;
    input = Refused();
  }
  ready_.push_back(input);
}

void InputDecoder::RefusePartial() {
  partial_.clear();
  due_ = 0;
  Complete(Refused());
}

Input FromCharacter(char32_t character) {
  using Kind = panels::Key::Kind;
  auto key = [](Kind kind, int value = 0) { return Input::Pressed(panels::Key{kind, value}); };
  switch (character) {
    case U'\r':
    case U'\n':
      return key(Kind::kEnter);
    case U'\t':
      return key(Kind::kTab);
    case 0x7F:
    case 0x08:
      return key(Kind::kBackspace);
    case 0x15:  // Ctrl-U
      return key(Kind::kEmptyField);
    default:
      break;
  }
  // Code 3 gives 'A' + 3 - 1 = 'C'. Tab, Enter, Backspace and Ctrl-U share this range, so the
  // switch must come first.
  if (character >= 0x01 && character <= 0x1A) return key(Kind::kControl, 'A' + character - 1);
  if (character < 0x20) return Refused();
  std::optional<unsigned char> byte = cp437::FromUnicode(character);
  if (!byte) byte = cp437::BaseLetter(character);
  if (!byte || cp437::IsControl(*byte)) {
    Input refused = Refused();
    refused.character = character;
    return refused;
  }
  return Input::Pressed(panels::Key::Character(*byte));
}

}  // namespace host::terminal
