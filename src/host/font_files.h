#pragma once
// The fonts the program embeds in a PDF for letters its standard faces lack.

#include <string>

namespace host {

// The package that installs them, for the user who lacks them.
inline constexpr const char* kFontPackage = "fonts-dejavu-core";

// The path of one of the package's font files ("DejaVuSans.ttf"); raises
// Failure 68 (device unavailable) naming the file and the package when it is
// not installed.
std::string FontFile(const std::string& fileName);

}  // namespace host
