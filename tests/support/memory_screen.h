#pragma once
// A screen in memory for the terminal host: frames composed into a grid of
// cells (80x25 unless resized), read back as text and attributes; input and
// the test's checks between inputs queued beforehand. A program that asks for
// more input than the test queued gets InputRanOut, so a test never hangs.

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "host/panels/key.h"
#include "host/terminal/screen.h"
#include "host/terminal/window_cells.h"

namespace testing_support {

struct InputRanOut : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class MemoryScreen : public host::terminal::Screen {
 public:
  using Key = host::panels::Key;

  // Keys, in the order the program takes them.
  void Press(Key key);
  void Press(Key::Kind kind, int value = 0) { Press(Key{kind, value}); }
  // Each character of ASCII text as its key.
  void Type(const std::string& text);
  // Text as a terminal sends it, UTF-8, made into keys as the terminal's
  // bytes are.
  void TypeUtf8(const std::string& utf8);
  // A press of the left (or right) button on a screen cell, from 0.
  void Click(int row, int col);
  void RightClick(int row, int col);
  // The terminal takes the new size once the program reads the resize.
  void Resize(int rows, int cols);
  // A key that no panel key stands for.
  void Refused();
  // Runs `step` when the program next asks for input, before it is given
  // the input queued after: the test's checks of the screen and the files
  // at that point.
  void Then(std::function<void()> step);

  // The last frame, one line per row in UTF-8, each ending in a newline.
  std::string Text() const;
  std::string Line(int row) const;
  // The PC text attribute of a cell of the last frame.
  int AttrAt(int row, int col) const;
  std::optional<std::pair<int, int>> cursor() const { return cursor_; }
  int beeps() const { return beeps_; }
  // How many times the program dropped type-ahead.
  int typeaheadDrops() const { return typeaheadDrops_; }
  // Inputs and checks queued that the program has not reached.
  std::size_t unread() const { return queued_.size(); }

  // How many inputs the test has queued: the number of the next one, for
  // FrameAfter once the program has run.
  std::size_t queued() const { return queuedCount_; }
  // Each frame the program drew, as Text gave it then.
  const std::vector<std::string>& frames() const { return frames_; }
  // The first frame drawn after the program took input number `input`: what
  // the screen showed at once, before any work that followed.
  std::string FrameAfter(std::size_t input) const;

  bool Start() override;
  std::string StartProblem() const override { return ""; }
  void Stop() override { running_ = false; }
  bool running() const override { return running_; }
  bool TooSmall() const override;
  void Render(const std::vector<const host::terminal::Window*>& windows,
              std::optional<std::pair<int, int>> cursor) override;
  host::terminal::Input Next() override;
  // The test's inputs reach the program only when it waits for one.
  std::optional<host::terminal::Input> Poll() override { return std::nullopt; }
  void Beep() override { ++beeps_; }
  void DropTypeahead() override { ++typeaheadDrops_; }

 private:
  void Queue(host::terminal::Input input, std::pair<int, int> size = {});
  struct Queued {
    host::terminal::Input input;
    std::pair<int, int> size;    // for a resize
    std::function<void()> step;  // in place of an input
  };
  void Blank();
  host::terminal::Cell& At(int row, int col);

  bool running_ = false;
  int rows_ = 25;
  int cols_ = 80;
  std::vector<host::terminal::Cell> cells_;
  std::optional<std::pair<int, int>> cursor_;
  std::deque<Queued> queued_;
  std::vector<std::string> frames_;
  std::vector<std::size_t> framesBefore_;  // frames_.size() as each input was taken
  std::size_t queuedCount_ = 0;
  int beeps_ = 0;
  int typeaheadDrops_ = 0;
};

}  // namespace testing_support
