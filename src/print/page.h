#pragma once
// The printed card: one PCL page, cut into the pieces that are sent to the
// printer one at a time, down to a single cell or separator, so that a piece
// that failed can be sent again alone. The page is made from its description.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "print/page_description.h"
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

Page BuildPage(const PageDescription& description);

// The page of DescribePage.
Page BuildPage(const std::string& employeeName, const std::string& department,
               const timecard::Sheet& sheet);

// A time of the table as printed: TimeSegment in PC-8 bytes.
std::string TimeCell(const std::string& slot, std::size_t width);

}  // namespace print
