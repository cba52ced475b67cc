#pragma once
// The paper the system prefers, for pages the program draws itself.

#include <string>

#include "host/environment.h"

namespace host {

// In PostScript points (1/72 inch).
struct PaperSize {
  double width;
  double height;
};

inline constexpr PaperSize kLetter{612, 792};
inline constexpr PaperSize kA4{595.276, 841.89};
inline constexpr PaperSize kA5{419.528, 595.276};

inline constexpr const char* kSystemPaperFile = "/etc/papersize";

// The paper libpaper would name, found the way it finds it: the paper named by
// $PAPERSIZE, else in the file named by $PAPERCONF, else in the system's
// file, else the size of the locale's LC_PAPER (unless the locale is C or
// POSIX), else Letter. A name libpaper does not know, or a file without a
// name, gives way to the next source.
PaperSize PreferredPaperSize(const Environment& environment);

// The paper's name as people write it ("A4", "Letter"), or its size in
// millimetres ("210 x 280 mm") when it has none.
std::string PaperName(const PaperSize& paper);

}  // namespace host
