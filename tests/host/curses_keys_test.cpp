// The keys of a real terminal, as curses gives them, reach the panels as the
// keys they are: Shift-Tab (KEY_BTAB, the terminal's kcbt) moves back.

#include "host/terminal/curses_keys.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <optional>

#include "host/panels/builtin_panel_library.h"
#include "host/panels/panel_form.h"

namespace {

using host::panels::Key;
using Kind = Key::Kind;

// Codes without a panel key, such as F13 or Home, must give an empty result rather than some
// neighbouring key. A function key carries its number, so F1 and F9 differ although their kind is
// the same.
TEST(CursesKeys, EachCursesKeyCodeIsItsPanelKey) {
  struct Case {
    const char* name;
    int code;
    std::optional<Key> key;
  };
  for (const Case& c :
       {Case{"Shift-Tab", KEY_BTAB, Key{Kind::kBackTab}},
        Case{"Enter on the keypad", KEY_ENTER, Key{Kind::kEnter}},
        Case{"Up", KEY_UP, Key{Kind::kUp}}, Case{"Down", KEY_DOWN, Key{Kind::kDown}},
        Case{"Left", KEY_LEFT, Key{Kind::kLeft}}, Case{"Right", KEY_RIGHT, Key{Kind::kRight}},
        Case{"Backspace", KEY_BACKSPACE, Key{Kind::kBackspace}},
        Case{"F1", KEY_F(1), Key{Kind::kFunction, 1}},
        Case{"F9", KEY_F(9), Key{Kind::kFunction, 9}},
        Case{"F12", KEY_F(12), Key{Kind::kFunction, 12}}, Case{"F13", KEY_F(13), std::nullopt},
        Case{"Home", KEY_HOME, std::nullopt}, Case{"Insert", KEY_IC, std::nullopt}}) {
    EXPECT_EQ(host::terminal::KeyOfCursesCode(c.code), c.key) << c.name;
  }
}

TEST(CursesKeys, ShiftTabMovesBackOnTheWorksheet) {
  static const host::panels::PanelLibrary library = host::BuiltinPanelLibrary();
  // This is the built-in worksheet itself, so the field numbers 14 and 13 follow its real field
  // order and change if fields are added before them.
  host::panels::Form form(library.at("worksht"));
  form.SetCurrent(14);  // Monday's arrival
  const std::optional<Key> shiftTab = host::terminal::KeyOfCursesCode(KEY_BTAB);
  // Stops the test here if the code gives no key, since an empty optional must not be dereferenced
  // below.
  ASSERT_TRUE(shiftTab);
  form.Handle(*shiftTab);
  EXPECT_EQ(form.current(), 13) << "Sunday's last field";
}

}  // namespace
