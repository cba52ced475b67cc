#pragma once
// The terminal under curses: starting and restoring it, drawing the host's
// windows as curses panels (one doupdate per frame, so curses sends only what
// changed), and reading keys, clicks and resizes. The only place that
// touches curses.

#include <ncursesw/curses.h>
#include <ncursesw/panel.h>

#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "host/panels/key.h"
#include "host/terminal/curses_colours.h"
#include "host/terminal/window.h"

namespace host::terminal {

struct Input {
  enum class Kind {
    kKey,
    kClick,       // the left button; row and col on the screen
    kRightClick,  // the right button, likewise
    kResize,
    kRefused,  // a key nothing takes, or a character without a PC form
  };
  Kind kind = Kind::kKey;
  panels::Key key;
  int row = 0;
  int col = 0;

  static Input Of(Kind kind) { return Input{kind, {}, 0, 0}; }
  static Input Pressed(panels::Key key) { return Input{Kind::kKey, key, 0, 0}; }
  static Input ClickAt(Kind button, int row, int col) { return Input{button, {}, row, col}; }
};

// One window of a frame; the id names its curses panel from frame to frame.
struct Layer {
  std::uint32_t id;
  const Window* window;
};

class CursesScreen {
 public:
  CursesScreen() = default;
  CursesScreen(const CursesScreen&) = delete;
  CursesScreen& operator=(const CursesScreen&) = delete;
  ~CursesScreen() { Stop(); }

  // False when curses cannot run on this terminal.
  bool Start();
  // Gives the terminal back as it was; nothing when not running.
  void Stop();
  bool running() const { return screen_ != nullptr; }
  // Smaller than 80x25: a notice asks for a larger terminal instead.
  bool TooSmall() const;

  // One frame: the layers bottom first, the text cursor at a screen
  // position or hidden.
  void Render(const std::vector<Layer>& layers, std::optional<std::pair<int, int>> cursor);
  // The window is gone for good.
  void Forget(std::uint32_t id);

  // Waits, without spinning, for the next key, click or resize. An end
  // signal or the terminal going away throws host::ProgramEnd.
  Input Next();
  void Beep();
  void DropTypeahead();

 private:
  struct Cell {
    unsigned char byte = 0;  // CP437
    unsigned char attr = 0;  // PC text attribute
    bool operator==(const Cell&) const = default;
  };
  struct View {
    WINDOW* window = nullptr;
    PANEL* panel = nullptr;
    Placement place;
    std::vector<Cell> painted;  // what the curses window holds, frame included
  };
  void Drop(View& view);
  void DropViews();
  void ShowNotice();
  void Paint(View& view, const Window& window);
  cchar_t CursesCell(Cell cell);
  void ShowCursor(bool shown);
  std::optional<Input> FromKeyCode(wint_t code);
  Input FromCharacter(wint_t character);

  SCREEN* screen_ = nullptr;
  std::map<std::uint32_t, View> views_;
  CursesColours colours_;
  bool utf8_ = false;
  int cursorShown_ = -1;
  bool noticeShown_ = false;
};

}  // namespace host::terminal
