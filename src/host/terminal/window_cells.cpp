/*
 * Paints a window into one row-major grid in layers: box, title, inside text, then the form's
 * fields. Later layers overwrite earlier ones, so the order of the steps decides what is seen.
 */
#include "host/terminal/window_cells.h"

#include <string>

namespace host::terminal {

namespace {

// Box corners and lines of the PC set.
constexpr unsigned char kTopLeft = 0xDA, kTopRight = 0xBF, kBottomLeft = 0xC0, kBottomRight = 0xD9;
constexpr unsigned char kHorizontal = 0xC4, kVertical = 0xB3;

}  // namespace

std::vector<Cell> CellsOf(const Window& window) {
  const int width = window.cols + 2;
  const int height = window.rows + 2;
  std::vector<Cell> cells(static_cast<std::size_t>(width * height));
  auto set = [&](int y, int x, unsigned char byte, int attr) {
    cells[static_cast<std::size_t>(y * width + x)] = Cell{byte, static_cast<unsigned char>(attr)};
  };
  for (int x = 1; x < width - 1; ++x) {
    set(0, x, kHorizontal, window.attr);
    set(height - 1, x, kHorizontal, window.attr);
  }
  for (int y = 1; y < height - 1; ++y) {
    set(y, 0, kVertical, window.attr);
    set(y, width - 1, kVertical, window.attr);
  }
  set(0, 0, kTopLeft, window.attr);
  set(0, width - 1, kTopRight, window.attr);
  set(height - 1, 0, kBottomLeft, window.attr);
  set(height - 1, width - 1, kBottomRight, window.attr);
  if (!window.title.empty()) {
    // Cut to the top line without its corners. With 10 inside columns the width is 12; "Card"
    // becomes 6 bytes and starts at column 3.
    std::string title = (" " + window.title + " ").substr(0, static_cast<std::size_t>(width - 2));
    int start = (width - static_cast<int>(title.size())) / 2;
    for (std::size_t i = 0; i < title.size(); ++i) {
      set(0, start + static_cast<int>(i), static_cast<unsigned char>(title[i]), window.attr);
    }
  }
  for (int y = 0; y < window.rows; ++y) {
    // Needs at least window.rows lines of window.cols bytes each, since both are indexed directly.
    const std::string& line = window.lines[static_cast<std::size_t>(y)];
    for (int x = 0; x < window.cols; ++x) {
      set(y + 1, x + 1, static_cast<unsigned char>(line[static_cast<std::size_t>(x)]), window.attr);
    }
  }
  if (window.form) {
    for (const panels::FieldDefinition& field : window.form->panel().fields) {
      const std::string shown = window.form->Shown(field.number);
      const int attr = window.form->ShownAttr(field.number);
      // A field's text runs on over its rows: with 20 columns, byte 25 lands one row down and 5
      // columns in. The added 1 steps over the frame.
      for (std::size_t i = 0; i < shown.size(); ++i) {
        int at = static_cast<int>(i);
        set(1 + field.row + at / field.cols, 1 + field.col + at % field.cols,
            static_cast<unsigned char>(shown[i]), attr);
      }
    }
  }
  return cells;
}

}  // namespace host::terminal
