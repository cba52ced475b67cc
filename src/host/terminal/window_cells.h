#pragma once
// A window as cells, frame included: the box, the title centred in its top
// line, the inside text and the panel's fields as they are shown.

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

}  // namespace host::terminal
