/*
 * Turns a UTF-8 drawing of a window's inside into blanked CP437 lines and a list of field markers.
 * ReadPicture splits the text, converts each line to one byte per column, then cuts the markers
 * out of it, so from there on a byte index is a screen column. The first fault ends the reading
 * with a PictureError, whose row counts from 0 while the columns in its message count from 1.
 */
#include "host/panels/picture.h"

#include <cstdio>
#include <map>

#include "host/cp437.h"
#include "host/text.h"

namespace host::panels {

namespace {

std::string N(long value) { return std::to_string(value); }

// The pieces are views into `text`, so they last only as long as the caller's buffer. Blank lines
// count as rows: "a\n\n" gives "a" and an empty line, while empty text gives none.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  for (;;) {
    std::size_t end = text.find('\n');
    if (end == std::string_view::npos) break;
    lines.push_back(text.substr(0, end));
    text.remove_prefix(end + 1);
  }
  // A picture closed on a line of its own ends in a newline; no row follows it.
  if (!text.empty()) lines.push_back(text);
  return lines;
}

// One picture line as CP437 bytes, one byte per column.
std::string LineBytes(std::string_view utf8, int row) {
  std::string bytes;
  std::u32string line = cp437::DecodeUtf8(utf8);
  // Lines are cut at the newline alone, so a file with CRLF endings still has the CR here.
  if (!line.empty() && line.back() == U'\r') line.pop_back();
  for (std::size_t i = 0; i < line.size(); ++i) {
    char32_t c = line[i];
    std::optional<unsigned char> byte = cp437::FromUnicode(c);
    if (byte) {  // control characters have no PC form here: they are glyphs there
      bytes += static_cast<char>(*byte);
      continue;
    }
    std::string where = "column " + N(long(i) + 1);
    if (c == U'\t') throw PictureError(row, "a tab at " + where + " of the picture (use blanks)");
    if (c < 0x20 || c == 0x7F)
      throw PictureError(row, "a control character at " + where + " of the picture");
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
    throw PictureError(
        row, std::string("the character ") + code + " at " + where + " has no code page 437 form");
  }
  return bytes;
}

// The marker at line[open] (a "{"); its closing brace is line[close].
Marker ReadMarker(const std::string& line, std::size_t open, std::size_t close, int row) {
  std::string inside = line.substr(open + 1, close - open - 1);
  std::size_t digits = 0;
  while (digits < inside.size() && IsDigit(inside[digits])) ++digits;
  std::string rest = inside.substr(digits);
  // An empty rest counts as fill too, since nothing in it differs from an underscore; this is what
  // admits a bare {12}.
  bool fill = rest.find_first_not_of('_') == std::string::npos;
  bool label = !rest.empty() && rest[0] == ':';
  // Limiting the digits to three keeps std::stoi from overflowing. A longer number becomes 0 and
  // fails the range check below, which quotes the digits as written.
  int number = digits > 0 && digits <= 3 ? std::stoi(inside.substr(0, digits)) : 0;
  if (digits == 0 || (!fill && !label)) {
    throw PictureError(row, "bad field marker {" + cp437::ToUtf8(inside) + "} at column " +
                                N(long(open) + 1) +
                                ": write {number}, {number___} or {number:label}");
  }
  if (number < 1 || number > 255) {
    throw PictureError(row, "field number " + inside.substr(0, digits) + " at column " +
                                N(long(open) + 1) + " is not from 1 to 255");
  }
  Marker marker;
  marker.number = number;
  marker.row = row;
  marker.col = static_cast<int>(open);
  marker.cols = static_cast<int>(close - open + 1);
  marker.text.assign(static_cast<std::size_t>(marker.cols), ' ');
  if (label) {
    std::size_t labelStart = open + 1 + digits + 1;
    // The label keeps its screen columns. For {5:Name} at column 10, `close` is 17, the marker is
    // 8 wide and the label starts at 13, so the text is three blanks, "Name" and one blank.
    for (std::size_t i = labelStart; i < close; ++i) marker.text[i - open] = line[i];
  }
  return marker;
}

}  // namespace

Picture ReadPicture(std::string_view utf8, int rows, int cols) {
  std::vector<std::string_view> source = SplitLines(utf8);
  if (static_cast<int>(source.size()) != rows) {
    // Points at the first missing or first surplus line: with 5 rows wanted, 3 lines give row 3
    // and 7 lines give row 5.
    int row = std::min(static_cast<int>(source.size()), rows);
    throw PictureError(row, "the picture has " + N(long(source.size())) +
                                " lines; the window's inside has " + N(rows) + " rows");
  }
  Picture picture;
  std::map<int, int> markedOn;  // field number -> picture line
  for (int row = 0; row < rows; ++row) {
    std::string line = LineBytes(source[static_cast<std::size_t>(row)], row);
    for (std::size_t at = 0; at < line.size(); ++at) {
      if (line[at] == '}') {
        throw PictureError(row, "a \"}\" at column " + N(long(at) + 1) + " outside a field marker");
      }
      if (line[at] != '{') continue;
      // Stopping at either brace makes a second "{" before the "}" count as an unclosed marker.
      std::size_t close = line.find_first_of("{}", at + 1);
      if (close == std::string::npos || line[close] != '}') {
        throw PictureError(row, "the field marker at column " + N(long(at) + 1) + " is not closed");
      }
      Marker marker = ReadMarker(line, at, close, row);
      // This has to be checked before the marker is blanked, because the width check at the end of
      // the line ignores trailing blanks and would miss it.
      if (marker.col + marker.cols > cols) {
        throw PictureError(row, "field " + N(marker.number) + " (columns " + N(marker.col + 1) +
                                    "-" + N(marker.col + marker.cols) +
                                    ") lies outside its window of " + N(cols) + " columns");
      }
      auto [earlier, fresh] = markedOn.emplace(marker.number, row);
      if (!fresh) {
        throw PictureError(row, "field " + N(marker.number) +
                                    " is marked twice (first on picture line " +
                                    N(earlier->second + 1) + ")");
      }
      // As many blanks go in as bytes come out, so the columns of later markers stay right.
      line.replace(at, close - at + 1, close - at + 1, ' ');
      picture.markers.push_back(std::move(marker));
      at = close;
    }
    // Only visible bytes count towards the width: blanks past the edge are cut by the resize, and
    // short lines are padded to `cols`.
    std::size_t last = line.find_last_not_of(' ');
    if (last != std::string::npos && static_cast<int>(last) >= cols) {
      throw PictureError(row, "the picture line is " + N(long(last) + 1) +
                                  " columns wide; the window's inside has " + N(cols));
    }
    line.resize(static_cast<std::size_t>(cols), ' ');
    picture.lines.push_back(std::move(line));
  }
  return picture;
}

}  // namespace host::panels
