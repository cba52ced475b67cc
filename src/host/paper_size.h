#pragma once
// The paper the system prefers, for pages the program draws itself.

namespace host {

// In PostScript points (1/72 inch).
struct PaperSize {
  double width;
  double height;
};

inline constexpr PaperSize kLetter{612, 792};
inline constexpr PaperSize kA4{595.276, 841.89};

// The size libpaper's "paperconf -s" prints, Letter when paperconf is not on
// PATH or gives no size.
PaperSize PreferredPaperSize();

}  // namespace host
