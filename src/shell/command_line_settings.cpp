/*
 * Turns a directory, given or taken from the environment, into settings, and reports trouble as
 * plain text on standard error. An empty result tells the caller to go on; a value is the exit
 * status to stop with.
 */
#include "shell/command_line_settings.h"

#include <cstdlib>

#include "host/dos_files.h"
#include "host/failure.h"
#include "shell/start_up.h"
#include "timeclock/command_failure.h"

namespace shell {

namespace {

constexpr const char* kDirectoryVariable = "HRSLAT_DIR";

}  // namespace

std::optional<std::string> DirectoryOfEnvironment() {
  const char* dir = std::getenv(kDirectoryVariable);
  if (dir == nullptr || *dir == '\0') return std::nullopt;
  return dir;
}

std::optional<int> ReadNamedSettings(const std::optional<std::string>& given,
                                     NamedSettings& named) {
  const std::optional<std::string> dir = given ? given : DirectoryOfEnvironment();
  if (!dir) {
    host::dos_files::WriteStandardError(
        "hrslat: no settings named (--settings DIR or $HRSLAT_DIR): no overtime rule applies\n");
    named = {};
    return std::nullopt;
  }
  // The trailing backslash lets a file name be appended directly: C:\TIME becomes C:\TIME\.
  // Messages start from *dir instead, to show the spelling given.
  const std::string configDir = ConfigDirFromArgument(*dir);
  try {
    // A read that throws leaves `named` as it was, since the right side is built before the
    // assignment.
    named = {*dir, config::ReadStoredSettings(configDir)};
  } catch (const host::Failure& failure) {
    return timeclock::Refuse(*dir + "/" + config::kSettingsFileName +
                             ": the settings cannot be read: " +
                             timeclock::Reason(failure, configDir + config::kSettingsFileName));
  }
  return std::nullopt;
}

}  // namespace shell
