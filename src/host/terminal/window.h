#pragma once
// A window as the terminal host keeps it: title, place, the text of its
// inside and, once a panel is applied, the panel's fields at work. Curses
// only draws what this holds, so nothing is lost when the terminal is
// resized or too small for a while.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/panels/panel_form.h"
#include "host/panels/panel_library.h"

namespace host::terminal {

// Where a window's frame lies on the 80x25 screen.
struct Placement {
  int row = 0;
  int col = 0;
  int rows = 0;  // frame included
  int cols = 0;
  bool operator==(const Placement&) const = default;
};

struct Window {
  std::string title;       // CP437
  std::optional<int> row;  // the frame's top-left corner; centred when not given
  std::optional<int> col;
  int rows = 1;  // the inside
  int cols = 1;
  int attr = 0x07;
  bool visible = false;
  std::vector<std::string> lines;  // rows lines of cols CP437 bytes
  int cursorRow = 0;               // where WriteWindow goes on
  int cursorCol = 0;
  std::shared_ptr<const panels::PanelLibrary> library;  // keeps the panel alive
  std::optional<panels::Form> form;

  Window(std::string windowTitle, int insideRows, int insideCols);

  // Lays the panel out in the window: its size, place, picture and fields.
  void Apply(std::shared_ptr<const panels::PanelLibrary> owner, const panels::Panel& panel);

  // Text at the cursor: CR returns to the line's start, LF starts the next
  // line, a full window scrolls up.
  void Write(const std::string& text);

  Placement Place() const;
};

}  // namespace host::terminal
