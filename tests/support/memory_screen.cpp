/*
 * Plays a queued list of inputs and checks to a program and keeps a text copy of each frame it
 * draws. Next runs the checks at the front of the queue, then hands out one input and notes how
 * many frames existed; FrameAfter uses that note to find the picture that followed. The grid has
 * no cells until Start, Render or a resize calls Blank, so cell reads must come after one of
 * these.
 */
#include "support/memory_screen.h"

#include "host/cp437.h"
#include "host/terminal/input_decoder.h"
#include "host/terminal/too_small_notice.h"

namespace testing_support {

using host::terminal::Cell;
using host::terminal::Input;

namespace {

constexpr Cell kBlank{' ', 0x07};

}  // namespace

void MemoryScreen::Queue(Input input, std::pair<int, int> size) {
  // The null step marks a real input, which is how Next tells it from a check. Checks are not
  // counted: after Press, Then, Press the inputs are numbers 0 and 1, matching the indexes of
  // framesBefore_.
  queued_.push_back({input, size, nullptr});
  ++queuedCount_;
}

void MemoryScreen::Press(Key key) { Queue(Input::Pressed(key)); }

void MemoryScreen::Type(const std::string& text) {
  for (char c : text) Press(Key::Character(static_cast<unsigned char>(c)));
}

void MemoryScreen::TypeUtf8(const std::string& utf8) {
  host::terminal::InputDecoder decoder;
  for (char byte : utf8) decoder.TakeByte(static_cast<unsigned char>(byte));
  decoder.Pause();
  while (std::optional<Input> input = decoder.Next()) Queue(*input);
}

void MemoryScreen::Click(int row, int col) { Queue(Input::ClickAt(Input::Kind::kClick, row, col)); }

void MemoryScreen::RightClick(int row, int col) {
  Queue(Input::ClickAt(Input::Kind::kRightClick, row, col));
}

void MemoryScreen::Resize(int rows, int cols) {
  Queue(Input::Of(Input::Kind::kResize), {rows, cols});
}

void MemoryScreen::Then(std::function<void()> step) {
  // The kRefused input is a filler that Next drops along with the step. The step must hold a
  // function, or Next would hand the filler to the program.
  queued_.push_back({Input::Of(Input::Kind::kRefused), {}, std::move(step)});
}

void MemoryScreen::Refused() { Queue(Input::Of(Input::Kind::kRefused)); }

bool MemoryScreen::Start() {
  running_ = true;
  Blank();
  return true;
}

bool MemoryScreen::TooSmall() const { return host::terminal::TooSmallForThePanels(rows_, cols_); }

void MemoryScreen::Blank() {
  cells_.assign(static_cast<std::size_t>(rows_ * cols_), kBlank);
  cursor_.reset();
}

Cell& MemoryScreen::At(int row, int col) {
  // Cells lie row after row with no range check: row 2, column 5 at 80 columns is index 165.
  return cells_[static_cast<std::size_t>(row * cols_ + col)];
}

void MemoryScreen::Render(const std::vector<const host::terminal::Window*>& windows,
                          std::optional<std::pair<int, int>> cursor) {
  // Clears what the last frame left where no window lies now, and the cursor, which stays unset
  // under the notice.
  Blank();
  if (TooSmall()) {
    const std::vector<std::string> lines = host::terminal::TooSmallNotice(rows_, cols_);
    for (int row = 0; row < rows_ && row < static_cast<int>(lines.size()); ++row) {
      const std::string& line = lines[static_cast<std::size_t>(row)];
      for (int col = 0; col < static_cast<int>(line.size()); ++col) {
        At(row, col).byte = static_cast<unsigned char>(line[static_cast<std::size_t>(col)]);
      }
    }
  } else {
    host::terminal::LayWindows(windows, rows_, cols_,
                               [&](int row, int col, Cell cell) { At(row, col) = cell; });
    cursor_ = cursor;
  }
  frames_.push_back(Text());
}

Input MemoryScreen::Next() {
  // A step runs while still at the front, so unread() counts it, and inputs it queues go behind
  // those already waiting.
  for (; !queued_.empty() && queued_.front().step; queued_.pop_front()) queued_.front().step();
  if (queued_.empty()) {
    throw InputRanOut("the program asked for input after the test's last; the screen shows:\n" +
                      Text());
  }
  Queued next = queued_.front();
  queued_.pop_front();
  // With 1 frame drawn so far this stores 1, the index the next frame will get.
  framesBefore_.push_back(frames_.size());
  if (next.input.kind == Input::Kind::kResize) {
    rows_ = next.size.first;
    cols_ = next.size.second;
    // The grid must be rebuilt at once, since cell indexes depend on the new cols_.
    Blank();
  }
  return next.input;
}

std::string MemoryScreen::Line(int row) const {
  std::string bytes;
  for (int col = 0; col < cols_; ++col) {
    bytes += static_cast<char>(cells_[static_cast<std::size_t>(row * cols_ + col)].byte);
  }
  return host::cp437::ToUtf8(bytes);
}

std::string MemoryScreen::Text() const {
  std::string text;
  for (int row = 0; row < rows_; ++row) text += Line(row) + "\n";
  return text;
}

int MemoryScreen::AttrAt(int row, int col) const {
  return cells_[static_cast<std::size_t>(row * cols_ + col)].attr;
}

std::string MemoryScreen::FrameAfter(std::size_t input) const {
  // Empty both for an input not yet taken and, below, for one after which nothing was drawn.
  if (input >= framesBefore_.size()) return "";
  const std::size_t next = framesBefore_[input];
  return next < frames_.size() ? frames_[next] : "";
}

}  // namespace testing_support
