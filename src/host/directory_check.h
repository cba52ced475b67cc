#pragma once
// Whether a name given as the configuration directory is one.

#include <optional>
#include <string>

namespace host {

// Why the directory of the DOS name `dosDir` cannot be used, in words for a
// plain line; nothing when it is a directory.
std::optional<std::string> DirectoryProblem(const std::string& dosDir);

}  // namespace host
