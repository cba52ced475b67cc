#pragma once
// Text rules the operations share. Only the letters a to z have capitals:
// texts are code page 437 bytes.

#include <cstddef>
#include <string>
#include <string_view>

namespace core {

// The letters a to z turned into capitals; every other byte unchanged.
std::string UpperCase(std::string text);

// The text cut or blank-padded to exactly `width` bytes.
std::string FitWidth(std::string_view text, std::size_t width);

// Right-aligned with blanks in `width`, keeping the rightmost `width` bytes.
std::string RightAligned(std::string_view text, std::size_t width);

// The text without the bytes below 20h and 7Fh: a card's texts can hold
// anything, and must not change the page.
std::string Printable(std::string_view text);

}  // namespace core
