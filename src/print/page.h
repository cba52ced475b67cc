#pragma once
// The printed card: one PCL page, cut into the pieces that are sent to the
// printer one at a time, down to a single cell or separator, so that a piece
// that failed can be sent again alone.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "timecard/sheet.h"

namespace print {

class Page {
 public:
  // Everything the printer receives, piece after piece.
  const std::string& bytes() const { return bytes_; }
  std::size_t PieceCount() const { return pieces_.size(); }
  std::string_view Piece(std::size_t index) const;
  // A progress mark is shown once this piece has gone; 21 in a page.
  bool MarkAfter(std::size_t index) const { return pieces_[index].markAfter; }

 private:
  friend class PageWriter;
  struct PieceEnd {
    std::size_t end;
    bool markAfter;
  };
  std::string bytes_;
  std::vector<PieceEnd> pieces_;
};

Page BuildPage(const std::string& employeeName, const std::string& department,
               const timecard::Sheet& sheet);

// The text without the bytes below 20h and 7Fh: a card's texts can hold
// anything, and must not send commands to the printer.
std::string Printable(std::string_view text);

// A time of the table: converted and right-aligned in `width` when it sorts
// after "00:00", else `width` shading bytes.
std::string TimeCell(const std::string& slot, std::size_t width);

}  // namespace print
