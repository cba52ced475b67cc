#include "print/title_face.h"

#include <array>
#include <cmath>
#include <optional>

#include "host/cp437.h"

namespace print {

namespace {

// Helvetica Bold's widths of the printable ASCII characters, from the blank.
constexpr std::array<short, 95> kWidths = {
    278, 333, 474, 556, 556, 889, 722, 238, 333, 333, 389, 584, 278, 333, 278,
    278,  //  !"#$%&'()*+,-./
    556, 556, 556, 556, 556, 556, 556, 556, 556, 556, 333, 333, 584, 584, 584,
    611,  // 0-9 :;<=>?
    975, 722, 722, 722, 722, 667, 611, 778, 722, 278, 556, 722, 611, 833, 722,
    778,  // @A-O
    667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 333, 278, 333, 584,
    556,  // P-Z [\]^_
    333, 556, 611, 556, 611, 556, 333, 611, 611, 278, 278, 556, 278, 889, 611,
    611,                                                                        // `a-o
    611, 611, 389, 556, 333, 611, 556, 778, 556, 556, 500, 389, 280, 389, 584,  // p-z {|}~
};

constexpr double kPaperWidth = 595.28;  // A4, in points
constexpr double kSideMargin = 18;      // a quarter inch

}  // namespace

int TitleWidth(std::u32string_view text) {
  int width = 0;
  for (char32_t c : text) {
    // A letter beyond ASCII is as wide as its letter without the accent.
    char shown = c < 0x7F ? static_cast<char>(c) : 'M';
    if (const std::optional<unsigned char> base = host::cp437::BaseLetter(c)) {
      shown = static_cast<char>(*base);
    } else if (const std::optional<unsigned char> byte = host::cp437::FromUnicode(c)) {
      shown = host::cp437::ToAscii(*byte);
    }
    width += shown >= 0x20 && shown < 0x7F ? kWidths[static_cast<std::size_t>(shown - 0x20)]
                                           : kWidths['M' - 0x20];
  }
  return width;
}

double TitlePoints(std::u32string_view text) {
  const double room = kPaperWidth - 2 * kSideMargin;
  const double width = TitleWidth(text) / 1000.0;
  if (width * kTitlePoints <= room) return kTitlePoints;
  return std::floor(room / width * 10) / 10;
}

}  // namespace print
