#pragma once
// The printed card as a description of its page: lines of text in their faces,
// and the table's cells, rules and shading as structure. The PCL stream and
// the PDF are both made from it, so the two cannot drift apart.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "print/letter_sets.h"
#include "print/title_face.h"
#include "timecard/sheet.h"

namespace print {

enum class Face {
  kTitle,   // proportional sans serif, bold, 14.4 points or smaller (titlePoints)
  kBody,    // fixed pitch, 10 characters per inch, 12 points
  kFooter,  // serif, 8 points
};

// One character cell of the table's frame: the arms drawn from the cell's
// centre to its edges. Vertical arms are doubled before the day-total column.
struct Strokes {
  bool up = false;
  bool down = false;
  bool left = false;
  bool right = false;
  bool doubled = false;
  bool operator==(const Strokes&) const = default;
};

// `width` shaded character cells: an empty time of the table.
struct Shade {
  std::size_t width;
};

// Part of a line, taking one character cell per byte, per shaded cell or per
// Strokes. Text is code page 437 bytes without control bytes.
using Segment = std::variant<std::string, Shade, std::vector<Strokes>>;

// Segments the printer receives as one piece, down to a single cell or
// separator, so that a piece that failed can be sent again alone.
struct Span {
  std::vector<Segment> segments;
  bool markAfter = false;  // progress is shown once the span has gone
};

// What a line does for the printer in place of text. Such a line is an empty
// line on the page.
enum class Setup {
  kNone,
  kFace,           // chooses the line's face for the lines after it
  kBoxCharacters,  // chooses the printer's characters for the frame and the shading
};

struct Line {
  Setup setup = Setup::kNone;
  Face face = Face::kBody;
  std::vector<Span> spans;  // none: an empty line
  bool markAfter = false;   // progress is shown once the line has gone
};

// The page's lines from the top, one line spacing apart.
struct PageDescription {
  std::vector<Line> lines;
  // The title's size in points (see TitlePoints).
  double titlePoints = kTitlePoints;
  // The title line's text in Unicode capitals, and the set its line's text
  // is in (the other lines' text is code page 437).
  std::u32string title;
  TitleSet titleSet = TitleSet::kAscii;
};

PageDescription DescribePage(const std::string& employeeName, const std::string& department,
                             const timecard::Sheet& sheet);

// A time of the table: its printed text (timecard::PrintedTime) right-aligned
// in `width`, else `width` shaded cells.
Segment TimeSegment(const std::optional<std::string>& printed, std::size_t width);

}  // namespace print
