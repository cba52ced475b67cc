/*
 * Sorts the path an export would write to into program file, card file or free, and words the
 * refusal.
 */
#include "export/export_target.h"

#include "cardfile/written_file.h"

namespace card_export {

ExportTarget ExportTargetOf(const std::filesystem::path& unixPath) {
  // Asked first, so a path that passes both tests counts as a program file.
  if (cardfile::LandsOnProgramFile(unixPath)) return ExportTarget::kProgramFile;
  if (cardfile::LandsOnCardFile(unixPath)) return ExportTarget::kCardFile;
  return ExportTarget::kFree;
}

std::string_view RefusedTargetText(ExportTarget target) {
  return target == ExportTarget::kCardFile ? "a card file" : "one of HourSlate's own files";
}

}  // namespace card_export
