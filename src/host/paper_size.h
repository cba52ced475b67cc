#pragma once
// The paper the system prefers, for pages the program draws itself.

#include <string>
#include <vector>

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

// The paper chosen, and each paper name a source gave that nobody knows, in
// the order the sources were asked ("PAPERSIZE names a4x, a paper not known
// here"), for the user to be told.
struct PaperChoice {
  PaperSize size = kLetter;
  std::vector<std::string> unknownNames;
};

// The paper libpaper would name, found the way it finds it: the paper named
// by $PAPERSIZE; else in the file named by $PAPERCONF, and when that file is
// missing, empty or names no paper, the size of the locale's LC_PAPER, then
// the system's file; without $PAPERCONF the system's file, then the locale's
// paper; else Letter. The C and POSIX locales name no paper. A name nobody
// knows, or a file without a name, gives way to the next source.
PaperChoice PreferredPaper(const Environment& environment);

// The paper's name as people write it ("A4", "Letter"), or its size in
// millimetres ("210 x 280 mm") when it has none.
std::string PaperName(const PaperSize& paper);

}  // namespace host
