/*
 * Tells whether a terminal is too small for the panels and words the notice, wrapped to the width
 * there is.
 */
#include "host/terminal/too_small_notice.h"

#include <algorithm>
#include <sstream>

#include "host/panels/panel_library.h"

namespace host::terminal {

namespace {

// The words of `text` in lines of at most `width` characters; a word longer
// than a line is cut.
std::vector<std::string> Wrapped(const std::string& text, int width) {
  // At least 1: with 0 the cutting loop below would erase nothing and never end.
  const auto most = static_cast<std::size_t>(std::max(width, 1));
  std::vector<std::string> lines;
  std::istringstream words(text);
  for (std::string word; words >> word;) {
    if (!lines.empty() && lines.back().size() + 1 + word.size() <= most) {
      lines.back() += " " + word;
      continue;
    }
    // At width 4, "HourSlate" becomes "Hour", "Slat" and "e"; the rest is never empty.
    for (; word.size() > most; word.erase(0, most)) lines.push_back(word.substr(0, most));
    lines.push_back(word);
  }
  return lines;
}

}  // namespace

bool TooSmallForThePanels(int rows, int cols) {
  return rows < panels::kScreenRows || cols < panels::kScreenCols;
}

std::vector<std::string> TooSmallNotice(int rows, int cols) {
  // Columns come first in the text: rows 20, cols 60 reads "60 x 20".
  return Wrapped("HourSlate needs a terminal of 80 x 25 or more. This one is " +
                     std::to_string(cols) + " x " + std::to_string(rows) +
                     ": please enlarge it. Keys typed meanwhile wait for it.",
                 cols);
}

}  // namespace host::terminal
