/*
 * Holds a window's inside as a grid of text that outlives any drawing. The constructor fills it
 * with blanks, Apply swaps in a panel's picture and fields, and Write overwrites bytes from the
 * cursor on. Place works out the frame from the same size, one cell larger on each side.
 */
#include "host/terminal/window.h"

#include <algorithm>

namespace host::terminal {

namespace {

std::vector<std::string> BlankLines(int rows, int cols) {
  return std::vector<std::string>(static_cast<std::size_t>(rows),
                                  std::string(static_cast<std::size_t>(cols), ' '));
}

}  // namespace

// The lines take their size from the clamped members, not the arguments; this needs rows and cols
// declared before lines.
Window::Window(std::string windowTitle, int insideRows, int insideCols)
    : title(std::move(windowTitle)),
      rows(std::clamp(insideRows, 1, panels::kScreenRows - 2)),
      cols(std::clamp(insideCols, 1, panels::kScreenCols - 2)),
      lines(BlankLines(rows, cols)) {}

void Window::Apply(std::shared_ptr<const panels::PanelLibrary> owner, const panels::Panel& panel) {
  row = panel.row;
  col = panel.col;
  rows = panel.rows;
  cols = panel.cols;
  attr = panel.attr;
  lines = panel.picture;
  cursorRow = 0;
  cursorCol = 0;
  form.emplace(panel);
  // The old library is let go last, once the form on its panel has been replaced.
  library = std::move(owner);
}

void Window::Write(const std::string& text) {
  auto newLine = [this] {
    cursorCol = 0;
    if (++cursorRow < rows) return;
    cursorRow = rows - 1;
    lines.erase(lines.begin());
    lines.emplace_back(static_cast<std::size_t>(cols), ' ');
  };
  for (char byte : text) {
    if (byte == '\r') {
      cursorCol = 0;
    } else if (byte == '\n') {
      newLine();
    } else {
      // Wrapping waits for the next byte: with 10 columns, ten bytes and then CR LF move down one
      // line, not two.
      if (cursorCol >= cols) newLine();
      lines[static_cast<std::size_t>(cursorRow)][static_cast<std::size_t>(cursorCol++)] = byte;
    }
  }
}

Placement Window::Place() const {
  Placement place;
  place.rows = rows + 2;
  place.cols = cols + 2;
  place.row = std::clamp(row.value_or((panels::kScreenRows - place.rows) / 2), 0,
                         panels::kScreenRows - place.rows);
  place.col = std::clamp(col.value_or((panels::kScreenCols - place.cols) / 2), 0,
                         panels::kScreenCols - place.cols);
  return place;
}

}  // namespace host::terminal
