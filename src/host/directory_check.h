#pragma once
// Whether a name given as the configuration directory is one.

#include <filesystem>
#include <optional>
#include <string>

namespace host {

// Why `dir` cannot be used, in words for a plain line; nothing when it is a
// directory.
std::optional<std::string> DirectoryProblem(const std::filesystem::path& dir);

}  // namespace host
