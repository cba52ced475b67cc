#pragma once
// The terminal under curses: starting and restoring it, drawing the host's
// windows laid on one curses screen (one doupdate per frame, so curses sends
// only what changed), and reading keys, clicks and resizes. The only place
// that touches curses.

#include <ncursesw/curses.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/terminal/curses_colours.h"
#include "host/terminal/input_decoder.h"
#include "host/terminal/screen.h"
#include "host/terminal/window.h"
#include "host/terminal/window_cells.h"

namespace host::terminal {

class CursesScreen : public Screen {
 public:
  // `terminalType` is $TERM as the program started.
  explicit CursesScreen(std::string terminalType) : terminalType_(std::move(terminalType)) {}
  CursesScreen(const CursesScreen&) = delete;
  CursesScreen& operator=(const CursesScreen&) = delete;
  ~CursesScreen() override { Stop(); }

  // False when stdin and stdout are not both a terminal, or curses cannot
  // run on it. Catches the end signals from then on.
  bool Start() override;
  std::string StartProblem() const override { return startProblem_; }
  void Stop() override;
  bool running() const override { return screen_ != nullptr; }
  bool TooSmall() const override;

  void Render(const std::vector<const Window*>& windows,
              std::optional<std::pair<int, int>> cursor) override;

  // Waits without spinning.
  Input Next() override;
  std::optional<Input> Poll() override;
  void Beep() override;
  void DropTypeahead() override;

 private:
  // A screen position as a frame shows it. Every byte is set, so rows
  // compare as memory.
  struct ScreenCell {
    Cell cell;
    bool covered = false;  // false where no window lies
    bool operator==(const ScreenCell&) const = default;
  };
  void ShowNotice();
  // The cell that fills more than half of a frame, when one does (a
  // full-screen window's blank inside): one pass, no counting.
  static ScreenCell Majority(const std::vector<ScreenCell>& frame);
  // Erases the curses screen to `cell`, so that is what it holds.
  void Fill(ScreenCell cell);
  void Paint(const std::vector<ScreenCell>& frame);
  cchar_t CursesCell(ScreenCell cell);
  void ShowCursor(bool shown);
  // Has curses read the keypad's sequences as keys from here on.
  void LearnKeys();
  std::optional<Input> FromKeyCode(int code);
  // Sleeps until the terminal or an end signal speaks, or `timeoutMs` passes
  // (-1: no limit); false when the time ran out.
  bool Wait(int timeoutMs);
  void Redraw();

  SCREEN* screen_ = nullptr;
  std::string terminalType_;
  std::string startProblem_;
  // What the curses screen holds, row by row; empty when it is not known.
  std::vector<ScreenCell> painted_;
  CursesColours colours_;
  InputDecoder decoder_;
  bool utf8_ = false;
  int cursorShown_ = -1;
};

}  // namespace host::terminal
