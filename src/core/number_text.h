#pragma once
// Numbers as the card's texts hold them.

#include <cstddef>
#include <string>
#include <string_view>

namespace core {

// A double held as a 32-bit float; values beyond its range saturate, so any
// typed text still gives some number.
float ToSingle(double value);

// A 32-bit float as text: 7 significant digits, no exponent, no trailing zeros
// or point, no zero before the point (.305, 8.5, 112, -2.5).
std::string NumberToText(float value);

// The characters of NumberToText without making a string, for the clock
// conversions that take them apart.
struct NumberChars {
  char text[56];  // a float needs at most 40 characters before or 53 after the point
  std::size_t size;
  std::string_view view() const { return {text, size}; }
};
NumberChars NumberToChars(float value);

// The decimal value of a text, blanks ignored, up to the first character that
// cannot belong to a number; 0 for an empty or blank text.
double TextToNumber(std::string_view text);

}  // namespace core
