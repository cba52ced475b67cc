#pragma once
// The picture of a panel: the window's inside as it will look, with each field
// marked where it lies. A marker is "{", the field number, then underscores or
// ":" and a label, then "}"; the whole marker is the field's first row. A
// label shows where it is written (the braces, number and colon show as
// blanks). Braces only ever mark fields.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace host::panels {

struct Marker {
  int number = 0;
  int row = 0;  // picture line, from 0
  int col = 0;
  int cols = 0;
  std::string text;  // cols CP437 bytes: blanks and the label
};

struct Picture {
  std::vector<std::string> lines;  // rows lines of cols CP437 bytes, markers blanked
  std::vector<Marker> markers;     // in reading order
};

// A fault in the picture; `row` is the picture line it is on, from 0.
struct PictureError : std::runtime_error {
  PictureError(int pictureRow, const std::string& problem)
      : std::runtime_error(problem), row(pictureRow) {}
  int row;
};

// Reads a picture (UTF-8, one line per row of the window's inside) for a
// window of rows x cols.
Picture ReadPicture(std::string_view utf8, int rows, int cols);

}  // namespace host::panels
