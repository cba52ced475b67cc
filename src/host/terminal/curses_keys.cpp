/*
 * Translates a curses key code to a panel key, first by table, then as a function key from F1 to
 * F12.
 */
#include "host/terminal/curses_keys.h"

#include <curses.h>

namespace host::terminal {

namespace {

using Kind = panels::Key::Kind;

struct CursesKey {
  int code;
  Kind kind;
};

constexpr CursesKey kCursesKeys[] = {
    {KEY_ENTER, Kind::kEnter},         {KEY_BTAB, Kind::kBackTab}, {KEY_UP, Kind::kUp},
    {KEY_DOWN, Kind::kDown},           {KEY_LEFT, Kind::kLeft},    {KEY_RIGHT, Kind::kRight},
    {KEY_BACKSPACE, Kind::kBackspace},
};

constexpr int kFunctionKeys = 12;

}  // namespace

std::optional<panels::Key> KeyOfCursesCode(int code) {
  for (const CursesKey& key : kCursesKeys) {
    if (key.code == code) return panels::Key{key.kind};
  }
  for (int number = 1; number <= kFunctionKeys; ++number) {
    // The number goes along in the key: KEY_F(3) gives kFunction with 3, while KEY_F(13) matches
    // nothing.
    if (code == KEY_F(number)) return panels::Key{Kind::kFunction, number};
  }
  return std::nullopt;
}

}  // namespace host::terminal
