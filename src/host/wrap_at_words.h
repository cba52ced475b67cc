#pragma once
// A line broken at words to fit a width: a pop-up's lines, the usage text.

#include <cstddef>
#include <string>
#include <vector>

namespace host {

// The line as one or more lines of at most `width` bytes, broken at the last
// blank that fits (the blanks at the break dropped); a word longer than
// `width` is broken inside.
std::vector<std::string> WrapAtWords(const std::string& line, std::size_t width);

// The same, with each sentence (ending in ". ") starting a line of its own
// unless it fits beside the one before: a notice reads better broken there.
std::vector<std::string> WrapAtSentences(const std::string& line, std::size_t width);

}  // namespace host
