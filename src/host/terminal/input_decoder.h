#pragma once
// What the terminal sends, made into inputs. Bytes are decoded as UTF-8 here,
// so that a byte that is not UTF-8 is refused on its own and the bytes after
// it (the rest of a paste) still count. Escape followed at once by another key
// is Alt with that key: one refused key, never an Escape. Curses has already
// made function keys, arrows and clicks of their sequences.

#include <deque>
#include <optional>
#include <string>

#include "host/terminal/screen.h"

namespace host::terminal {

class InputDecoder {
 public:
  // A byte as the terminal sent it.
  void TakeByte(unsigned char byte);
  // A key curses made of a sequence, a click, a resize or a refused key.
  void TakeInput(Input input);
  // Nothing more is waiting: an Escape on its own is the Escape key, and a
  // character cut short is refused. True when that made an input.
  bool Pause();
  // A character's first bytes are in and its last are due.
  bool Midway() const { return !partial_.empty(); }

  std::optional<Input> Next();

 private:
  // A whole character, a bad byte or a key: one Alt combination after Escape.
  void Complete(Input input);
  void RefusePartial();

  std::deque<Input> ready_;
  std::string partial_;  // the UTF-8 bytes of a character begun
  int due_ = 0;          // bytes still to come for it
  bool escape_ = false;  // an Escape not yet known to stand alone
};

// The key of one character the terminal sent: Enter, Tab, Backspace, Ctrl-U,
// other control characters as Ctrl with a letter, printable characters as
// their code page 437 byte, a letter without one as its plain letter (Ł as
// L); refused, the character kept to be named, when code page 437 has
// neither.
Input FromCharacter(char32_t character);

}  // namespace host::terminal
