#pragma once
// What the terminal host draws on and reads from: a frame of windows, the
// next key, click or resize, a beep. The real terminal is CursesScreen; tests
// use a screen in memory.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/panels/key.h"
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
  char32_t character = 0;  // refused: the character typed, when it was one

  static Input Of(Kind kind) { return Input{kind, {}, 0, 0}; }
  static Input Pressed(panels::Key key) { return Input{Kind::kKey, key, 0, 0}; }
  static Input ClickAt(Kind button, int row, int col) { return Input{button, {}, row, col}; }
};

class Screen {
 public:
  virtual ~Screen() = default;

  // False when no screen can be shown here.
  virtual bool Start() = 0;
  // Why Start gave false, in words for standard error; empty when there is
  // nothing to say beyond the missing screen (no terminal at all).
  virtual std::string StartProblem() const = 0;
  // Gives the terminal back as it was; nothing when not running.
  virtual void Stop() = 0;
  virtual bool running() const = 0;
  // Smaller than 80x25: a notice asks for a larger terminal instead.
  virtual bool TooSmall() const = 0;

  // One frame: the windows bottom first, the text cursor at a screen
  // position or hidden.
  virtual void Render(const std::vector<const Window*>& windows,
                      std::optional<std::pair<int, int>> cursor) = 0;

  // Waits for the next key, click or resize. An end signal or the terminal
  // going away throws host::ProgramEnd.
  virtual Input Next() = 0;
  // The next key, click or resize when one is there already; never waits.
  virtual std::optional<Input> Poll() = 0;
  virtual void Beep() = 0;
  virtual void DropTypeahead() = 0;
};

}  // namespace host::terminal
