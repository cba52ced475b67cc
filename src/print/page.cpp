/*
 * Turns a page description into the PCL byte stream and records where each separately sent piece
 * ends. BuildPage walks the lines in order and a PageWriter appends their bytes, so the pieces lie
 * end to end in one string. Line ends and progress marks are added to the piece written last,
 * which is why each must follow its piece before the next one is begun.
 */
#include "print/page.h"

#include <array>
#include <cstdio>
#include <initializer_list>
#include <stdexcept>
#include <utility>

#include "timecard/card_reading.h"

namespace print {

namespace {

constexpr char kEscape = '\x1B';
constexpr std::string_view kLineEnd = "\r\n";

// The frame's cells in PC-8 (code page 437) characters.
constexpr std::array<std::pair<Strokes, char>, 9> kBoxCharacters{{
    {{.left = true, .right = true}, '\xC4'},                                 // ─
    {{.down = true, .left = true, .right = true}, '\xC2'},                   // ┬
    {{.down = true, .left = true, .right = true, .doubled = true}, '\xD2'},  // ╥
    {{.up = true, .down = true}, '\xB3'},                                    // │
    {{.up = true, .down = true, .doubled = true}, '\xBA'},                   // ║
    {{.up = true, .left = true, .right = true}, '\xC1'},                     // ┴
    {{.up = true, .down = true, .left = true}, '\xB4'},                      // ┤
    {{.up = true, .right = true}, '\xC0'},                                   // └
    {{.up = true, .left = true, .right = true, .doubled = true}, '\xD0'},    // ╨
}};
constexpr char kShade = '\xB0';  // ░

// PCL commands, each sent after an escape byte.
constexpr std::string_view kPc8 = "(10U";
constexpr std::string_view kPortrait = "&l0O";
constexpr std::string_view kAscii = "(0U";
constexpr std::string_view kRoman8 = "(8U";
constexpr std::string_view kWindowsLatin1 = "(19U";
constexpr std::string_view kBodyFont = "(s0p10h12v0s0b3t";  // Courier 10 cpi 12 pt
constexpr std::string_view kFooterFont = "(s1p8v0s-1b5t";   // Times Roman 8 pt
constexpr std::string_view kReset = "E";

char BoxCharacter(const Strokes& strokes) {
  // The match is exact, doubled included, so a new kind of frame cell needs its own entry in the
  // table.
  for (const auto& [drawn, character] : kBoxCharacters) {
    if (drawn == strokes) return character;
  }
  throw std::logic_error("the frame has a cell that PC-8 cannot draw");
}

struct FaceCommands {
  std::string_view symbolSet;
  std::string font;
};

// Helvetica bold at the title's size.
std::string TitleFont(double points) {
  char font[32];
  std::snprintf(font, sizeof font, "(s1p%.1fv0s3b4t", points);
  return font;
}

std::string_view SymbolSetOf(TitleSet set) {
  switch (set) {
    case TitleSet::kAscii:
      return kAscii;
    case TitleSet::kPc8:
      return kPc8;
    case TitleSet::kWindowsLatin1:
      return kWindowsLatin1;
  }
  throw std::logic_error("unknown symbol set");
}

FaceCommands CommandsOf(Face face, const PageDescription& description) {
  switch (face) {
    case Face::kTitle:
      // The title's bytes are already in titleSet, so the printer has to be switched to that same
      // set.
      return {SymbolSetOf(description.titleSet), TitleFont(description.titlePoints)};
    case Face::kBody:
      return {kRoman8, std::string(kBodyFont)};
    case Face::kFooter:
      return {kAscii, std::string(kFooterFont)};
  }
  throw std::logic_error("unknown face");
}

void AppendBytes(std::string& out, const Segment& segment) {
  if (const auto* text = std::get_if<std::string>(&segment)) {
    out += *text;
  } else if (const auto* shade = std::get_if<Shade>(&segment)) {
    out.append(shade->width, kShade);
  } else {
    // What is neither text nor shade is a run of frame cells, one byte for each.
    for (const Strokes& strokes : std::get<std::vector<Strokes>>(segment)) {
      out += BoxCharacter(strokes);
    }
  }
}

}  // namespace

std::string_view Page::Piece(std::size_t index) const {
  // A piece starts where the one before ended: with ends 5 and 12, piece 1 is bytes 5 to 11. The
  // view points into this page's own bytes, and index must be below PieceCount().
  std::size_t begin = index == 0 ? 0 : pieces_[index - 1].end;
  return std::string_view(bytes_).substr(begin, pieces_[index].end - begin);
}

// Puts the page together piece by piece.
class PageWriter {
 public:
  PageWriter() {
    page_.bytes_.reserve(6000);
    page_.pieces_.reserve(400);
  }

  void Write(const Span& span) {
    // However many segments the span has, they become one piece.
    for (const Segment& segment : span.segments) AppendBytes(page_.bytes_, segment);
    EndPiece();
  }
  // Each command is a piece of its own, and the last also carries a line end, so a setup line
  // takes up one line of the page. The list must not be empty.
  void Commands(std::initializer_list<std::string_view> commands) {
    for (std::string_view command : commands) {
      page_.bytes_ += kEscape;
      page_.bytes_ += command;
      EndPiece();
    }
    EndLine();
  }
  // The line end goes out with the line's last piece.
  void EndLine() {
    page_.bytes_ += kLineEnd;
    // Moves the end of an existing piece instead of adding one, so a piece must have been written
    // before.
    page_.pieces_.back().end = page_.bytes_.size();
  }
  void EmptyLine() {
    page_.bytes_ += kLineEnd;
    // Here the line end is itself a piece, so a mark can be set on an empty line.
    EndPiece();
  }
  void Mark() { page_.pieces_.back().markAfter = true; }

  // Leaves the writer without its page, so this is the last call.
  Page Take() { return std::move(page_); }

 private:
  void EndPiece() { page_.pieces_.push_back({page_.bytes_.size(), false}); }

  Page page_;
};

Page BuildPage(const PageDescription& description) {
  PageWriter out;
  for (const Line& line : description.lines) {
    // Setup is looked at before the spans, because setup lines have none and would otherwise pass
    // for empty lines.
    if (line.setup == Setup::kFace) {
      const FaceCommands face = CommandsOf(line.face, description);
      out.Commands({kPortrait, face.symbolSet, face.font});
    } else if (line.setup == Setup::kBoxCharacters) {
      out.Commands({kPc8});
    } else if (line.spans.empty()) {
      out.EmptyLine();
    } else {
      // Spans "AB" and "C" become the pieces "AB" and "C" with the line end. A span's mark is set
      // before the next span is written, or it would land on the wrong piece.
      for (const Span& span : line.spans) {
        out.Write(span);
        if (span.markAfter) out.Mark();
      }
      out.EndLine();
    }
    // Set after the line end, so that the mark belongs to the piece that completes the line.
    if (line.markAfter) out.Mark();
  }
  out.Commands({kReset});
  return out.Take();
}

Page BuildPage(const std::string& employeeName, const std::string& department,
               const timecard::Sheet& sheet) {
  return BuildPage(DescribePage(employeeName, department, sheet));
}

std::string TimeCell(const std::string& slot, std::size_t width) {
  std::string cell;
  // Takes the same path as a table cell, so a slot without a printed time gives width shade bytes.
  AppendBytes(cell, TimeSegment(timecard::PrintedTime(slot), width));
  return cell;
}

}  // namespace print
