#pragma once
// The one rule of both export doors (the command line and the menu): an
// export never replaces a card file or one of the program's own files.

#include <filesystem>
#include <string_view>

namespace card_export {

enum class ExportTarget { kFree, kCardFile, kProgramFile };

// What an export to the Unix path would replace.
ExportTarget ExportTargetOf(const std::filesystem::path& unixPath);

// What a refused target is, for the refusal: "a card file".
std::string_view RefusedTargetText(ExportTarget target);

}  // namespace card_export
