#pragma once
// PC text attributes (low nibble foreground, high nibble background, 16
// colours each) as curses attributes and colour pairs, allocated on first use.

#include <ncursesw/curses.h>

#include <map>

namespace host::terminal {

struct CursesLook {
  attr_t attrs = A_NORMAL;
  short pair = 0;
};

class CursesColours {
 public:
  // After start_color(); finds out what the terminal can show.
  void Start();
  CursesLook Of(int pcAttr);

 private:
  std::map<int, CursesLook> looks_;
  bool colours_ = false;
  bool bright_ = false;  // 16 colours: the bright half needs no bold
  bool defaultBackground_ = false;
  short nextPair_ = 1;
};

}  // namespace host::terminal
