#pragma once
// The maps that tell a PDF reader which letter each glyph of an embedded font
// stands for, so that it can copy and search the text.

#include <set>
#include <string>

namespace print {

// `pdf` with every font's ToUnicode map replaced by one that maps each code
// in `codes` to itself, as an incremental update appended to the file: the
// PDF library writes the embedded fonts' codes as Unicode but their maps in a
// form that readers reject. A PDF without such maps is returned as it is.
std::string WithIdentityTextMaps(std::string pdf, const std::set<char32_t>& codes);

}  // namespace print
