#pragma once
// The panel library: every screen of the program as data. Each panel has its
// window's place and size, a picture of the window's inside with its fields
// marked in it, and a table saying what each field is. See hrslat.pdt for the
// format.

#include <array>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "host/panels/key.h"

namespace host::panels {

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenCols = 80;

// The panels the program applies; a library must have exactly these.
inline constexpr std::array<const char*, 7> kPanelNames = {"start",    "menu",   "worksht", "new",
                                                           "Filename", "config", "ack"};
// Panels newer than a user's library may be: one it lacks is taken from the
// built-in library.
inline constexpr std::array<const char*, 1> kNewerPanelNames = {"export"};

enum class FieldKind {
  kOutput,  // text the program writes; the user cannot type into it
  kText,    // text input
  kTime,    // text input handed back right-aligned (minutes last)
  kMenu,    // selecting it replies with its code
  kButton,  // selecting it sets its state and replies
  kOption,  // Space or a click switches its state between off (C0h) and on
};

struct FieldDefinition {
  int number = 0;
  FieldKind kind = FieldKind::kOutput;
  // Inside the window, counted from 0.
  int row = 0;
  int col = 0;
  int rows = 1;
  int cols = 0;
  std::string text;  // what it shows at first, rows * cols CP437 bytes
  int attr = 0;
  int code = -1;          // the reply code of a menu item or button; -1 for none
  int state = 0;          // the state of a selected button or of an option that is on
  std::vector<Key> keys;  // keys that select it from anywhere in the panel
  bool click = false;     // a click on it selects it

  bool TakesText() const { return kind == FieldKind::kText || kind == FieldKind::kTime; }
  // Whether Tab, the arrows and clicks can put the cursor on it. Buttons are
  // selected, never visited.
  bool Visitable() const {
    return TakesText() || kind == FieldKind::kMenu || kind == FieldKind::kOption;
  }

  bool operator==(const FieldDefinition&) const = default;
};

struct Panel {
  std::string name;
  int row = 0;  // the frame's top-left corner on the screen, from 0
  int col = 0;
  int rows = 0;  // the inside of the frame
  int cols = 0;
  int attr = 0x07;                      // the window's colours, a PC text attribute
  int cursorAttr = 0x70;                // the field holding the cursor
  std::vector<std::string> picture;     // rows lines of cols CP437 bytes; fields blank
  std::vector<FieldDefinition> fields;  // in field-number order
  std::vector<Key> cancelKeys;          // keys that reply with an empty record
  bool anyKey = false;                  // any key or click replies with an empty record

  const FieldDefinition* Field(int number) const;

  bool operator==(const Panel&) const = default;
};

using PanelLibrary = std::map<std::string, Panel>;

// A library that cannot be used; what() is "file:line: what is wrong".
struct PanelError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Reads and checks a whole library; `fileName` names it in errors.
PanelLibrary LoadPanelLibrary(std::string_view text, const std::string& fileName);

}  // namespace host::panels
