#pragma once
// Names that are there but are no regular file, to be read as card files.

#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

struct NameOfNoFile {
  std::string name;  // "folder.SAV"
  std::string kind;  // "a directory", as the refusal names it
};

// Made in `dir`: a directory, a FIFO that no one writes (opening it to read
// must not wait for a writer), a link to /dev/zero (a read never ends) and a
// socket (which cannot be opened at all).
std::vector<NameOfNoFile> MakeNamesOfNoFile(const std::filesystem::path& dir);

}  // namespace testing_support
