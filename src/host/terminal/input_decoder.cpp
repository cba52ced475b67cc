#include "host/terminal/input_decoder.h"

#include "host/cp437.h"

namespace host::terminal {

namespace {

constexpr unsigned char kEscape = 0x1B;

Input Refused() { return Input::Of(Input::Kind::kRefused); }

// How many bytes follow a lead byte; -1 for a byte no character starts with
// (a continuation byte, an overlong lead C0h or C1h, or past U+10FFFF).
int FollowersOf(unsigned char lead) {
  if (lead < 0x80) return 0;
  if (lead >= 0xC2 && lead <= 0xDF) return 1;
  if (lead >= 0xE0 && lead <= 0xEF) return 2;
  if (lead >= 0xF0 && lead <= 0xF4) return 3;
  return -1;
}

// Whether `byte` may follow `partial`: the second byte is narrowed so that no
// overlong form, surrogate or code point past U+10FFFF gets through.
bool Continues(const std::string& partial, unsigned char byte) {
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (partial.size() == 1) {
    switch (static_cast<unsigned char>(partial[0])) {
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
  return byte >= low && byte <= high;
}

char32_t CodePoint(const std::string& utf8) {
  auto lead = static_cast<unsigned char>(utf8[0]);
  const int followers = static_cast<int>(utf8.size()) - 1;
  char32_t c = lead & (0x7F >> (followers + 1));
  for (int i = 1; i <= followers; ++i) {
    c = (c << 6) | (static_cast<unsigned char>(utf8[static_cast<std::size_t>(i)]) & 0x3F);
  }
  return c;
}

}  // namespace

void InputDecoder::TakeByte(unsigned char byte) {
  if (Midway()) {
    if (Continues(partial_, byte)) {
      partial_ += static_cast<char>(byte);
      if (--due_ == 0) {
        const char32_t character = CodePoint(partial_);
        partial_.clear();
        Complete(FromCharacter(character));
      }
      return;
    }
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
  const int followers = FollowersOf(byte);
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
  if (character >= 0x01 && character <= 0x1A) return key(Kind::kControl, 'A' + character - 1);
  std::optional<unsigned char> byte = cp437::FromUnicode(character);
  if (character < 0x20 || !byte || cp437::IsControl(*byte)) return Refused();
  return Input::Pressed(panels::Key::Character(*byte));
}

}  // namespace host::terminal
