/*
 * Turns a PC attribute byte into curses attributes and a colour pair. Start reads what the
 * terminal can do and empties the cache; Of then fills it, one entry for each attribute met.
 */
#include "host/terminal/curses_colours.h"

namespace host::terminal {

namespace {

// PC colour numbers 0-7 (black, blue, green, cyan, red, magenta, brown, grey).
constexpr short kCursesColour[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                    COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

}  // namespace

void CursesColours::Start() {
  looks_.clear();
  // Curses keeps pair 0 for the terminal's default colours.
  nextPair_ = 1;
  colours_ = has_colors() && COLORS >= 8;
  bright_ = colours_ && COLORS >= 16;
  defaultBackground_ = colours_ && use_default_colors() == OK;
}

CursesLook CursesColours::Of(int pcAttr) {
  pcAttr &= 0xFF;
  auto known = looks_.find(pcAttr);
  if (known != looks_.end()) return known->second;
  const int foreground = pcAttr & 0x0F;
  const int background = (pcAttr >> 4) & 0x0F;
  CursesLook look;
  if (!colours_) {
    if (background != 0) look.attrs |= A_REVERSE;
    if (foreground & 8) look.attrs |= A_BOLD;
  } else {
    short fg = kCursesColour[foreground & 7];
    short bg = kCursesColour[background & 7];
    // Foreground 14 is yellow (3) plus the bright bit: colour 11 with 16 colours, else 3 in bold.
    if (foreground & 8) {
      if (bright_) {
        fg = static_cast<short>(fg + 8);
      } else {
        look.attrs |= A_BOLD;
      }
    }
    if ((background & 8) && bright_) bg = static_cast<short>(bg + 8);
    if (background == 0 && defaultBackground_) bg = -1;
    // When no pair is left, the look keeps pair 0 and is cached that way.
    if (nextPair_ < COLOR_PAIRS && init_pair(nextPair_, fg, bg) == OK) look.pair = nextPair_++;
  }
  looks_[pcAttr] = look;
  return look;
}

}  // namespace host::terminal
