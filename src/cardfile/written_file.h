#pragma once
// What a write would land on, for the writers that must never replace one of
// the program's own files (Save and Export) or a card (Export).

#include <filesystem>

namespace cardfile {

// Whether a write to the Unix path lands on one of the program's own files:
// the path's name, or the name its symbolic links lead to, is on their list.
bool LandsOnProgramFile(const std::filesystem::path& unixPath);

// Whether the file a write to the Unix path replaces reads as a card file.
bool LandsOnCardFile(const std::filesystem::path& unixPath);

}  // namespace cardfile
