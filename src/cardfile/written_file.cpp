#include "cardfile/written_file.h"

#include "cardfile/card_layout.h"
#include "core/program_files.h"
#include "host/dos_files.h"
#include "host/failure.h"

namespace cardfile {

bool LandsOnProgramFile(const std::filesystem::path& unixPath) {
  return core::IsProgramFile(unixPath.string()) ||
         core::IsProgramFile(host::dos_files::ReplacedFile(unixPath).filename().string());
}

bool LandsOnCardFile(const std::filesystem::path& unixPath) {
  try {
    return DecodeCard(host::dos_files::ReadFileNamedExactly(
                          host::dos_files::ReplacedFile(unixPath).string(), kCardFileLimit))
        .has_value();
  } catch (const host::Failure&) {
    // Nothing there that can be read: nothing is replaced that a user could lose.
    return false;
  }
}

}  // namespace cardfile
