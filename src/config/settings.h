#pragma once
// The settings file read at start through the error trap, and the default
// file written when there is none.

#include <filesystem>

#include "config/settings_record.h"
#include "core/context.h"
#include "host/dos_files.h"

namespace config {

// Reads "HrSlat.Cfg" of the configuration directory into `settings`; a missing or empty file is
// replaced by the default file through the error trap first.
void ReadSettings(core::Context& context, Settings& settings);

// The settings file as it stands, decoded (for the editor and New, which read
// it again); raises the file's failure.
Settings ReadStoredSettings(const std::filesystem::path& configDir);

// Creates the default 128-byte file; what its save left undone is told by
// the caller.
host::dos_files::Replaced WriteDefaultSettings(const std::filesystem::path& configDir);

}  // namespace config
