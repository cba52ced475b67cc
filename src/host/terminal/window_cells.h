#pragma once
// A window as cells, frame included: the box, the title centred in its top
// line, the inside text and the panel's fields as they are shown; and the
// windows of a frame laid on the screen.

#include <vector>

#include "host/terminal/window.h"

namespace host::terminal {

struct Cell {
  unsigned char byte = 0;  // CP437
  unsigned char attr = 0;  // PC text attribute
  bool operator==(const Cell&) const = default;
};

// Row by row, (rows + 2) x (cols + 2) of them.
std::vector<Cell> CellsOf(const Window& window);

// The windows, bottom first, on a screen of `rows` x `cols`: put(row, col,
// cell) for each of their cells that falls on it, an upper window's after
// the cells it hides.
template <typename Put>
void LayWindows(const std::vector<const Window*>& windows, int rows, int cols, Put&& put) {
  for (const Window* window : windows) {
    const Placement place = window->Place();
    const std::vector<Cell> cells = CellsOf(*window);
    for (int y = 0; y < place.rows; ++y) {
      const int row = place.row + y;
      if (row < 0 || row >= rows) continue;
      for (int x = 0; x < place.cols; ++x) {
        const int col = place.col + x;
        if (col < 0 || col >= cols) continue;
        put(row, col, cells[static_cast<std::size_t>(y * place.cols + x)]);
      }
    }
  }
}

}  // namespace host::terminal
