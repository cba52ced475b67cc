#pragma once
// The title's face, Helvetica Bold, and the size it is set in: 14.4 points,
// or smaller where a long name would carry the title past the paper's edge.
// The PCL page and the PDF take the size from here, so both cut nothing and
// agree.

#include <string_view>

namespace print {

inline constexpr double kTitlePoints = 14.4;

// The width of a text in the title's face, in thousandths of
// the face's size.
int TitleWidth(std::u32string_view text);

// 14.4, or the largest size in tenths of a point at which the text fits the
// width of A4 paper, the narrower of A4 and Letter, inside a quarter inch at
// each side.
double TitlePoints(std::u32string_view text);

}  // namespace print
