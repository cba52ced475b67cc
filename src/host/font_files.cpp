/*
 * Joins a font's name to the fixed directory and returns the path only if it can be read.
 */
#include "host/font_files.h"

#include <unistd.h>

#include "host/failure.h"

namespace host {

namespace {

constexpr const char* kFontDirectory = "/usr/share/fonts/truetype/dejavu/";

}  // namespace

std::string FontFile(const std::string& fileName) {
  const std::string path = kFontDirectory + fileName;
  // A file that exists but denies reading is reported as missing too.
  if (::access(path.c_str(), R_OK) != 0) {
    throw Failure(kDeviceUnavailable,
                  "The font " + path + " is missing; install the package " + kFontPackage);
  }
  return path;
}

}  // namespace host
