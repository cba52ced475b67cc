#pragma once
// Small text rules the whole program shares. Only the blank counts as a blank
// and only the letters a to z have capitals: texts are code page 437 bytes.

#include <cstddef>
#include <string>
#include <string_view>

namespace shell {

// The text without its leading and trailing blanks.
std::string_view TrimBlanks(std::string_view text);

// The letters a to z turned into capitals; every other byte unchanged.
std::string UpperCase(std::string text);

// The text cut or blank-padded to exactly `width` bytes.
std::string FitWidth(std::string_view text, std::size_t width);

}  // namespace shell
