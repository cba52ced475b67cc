/*
 * Finds the directory whose settings a command uses, and reads them. ReadNamedSettings takes the
 * directory given on the command line, else that of the environment, else the cards' own if a
 * settings file exists there. Its callers get that last one from DirectoryOfCard or
 * DirectoryOfCards. Finding no settings is no failure and leaves the defaults; settings that
 * cannot be read are one.
 */
#include "shell/command_line_settings.h"

#include <filesystem>

#include "config/settings.h"
#include "host/dos_files.h"
#include "host/failure.h"
#include "host/running_copies.h"
#include "shell/start_up.h"
#include "timeclock/command_failure.h"

namespace shell {

namespace {

bool SameDirectory(const std::string& one, const std::string& other) {
  // Equal spellings are settled first, without a look at the files.
  return one == other || host::dos_files::SameFileNamedExactly(one, other);
}

// The directory a card file's name lies in, "." for a bare name; for a
// symbolic link, that of the card it reaches, where its punch lock and the
// running copies are looked for too.
std::string ParentOf(const std::string& name) {
  const std::string parent = std::filesystem::path(name).parent_path().string();
  const std::string named = parent.empty() ? "." : parent;
  const std::string reached = host::CardFileReached(name).parent_path().string();
  // The name as typed is kept when both are one directory; only a link that leads elsewhere
  // changes it.
  return SameDirectory(named, reached) ? named : reached;
}

}  // namespace

std::optional<std::string> DirectoryOfEnvironment(const host::Environment& environment) {
  if (environment.settingsDir.empty()) return std::nullopt;
  return environment.settingsDir;
}

std::string DirectoryOfCard(const std::string& cardFile) { return ParentOf(cardFile); }

std::optional<std::string> DirectoryOfCards(const std::vector<std::string>& names) {
  std::optional<std::string> shared;
  for (const std::string& name : names) {
    std::string dir = ParentOf(name);
    try {
      // A path that is itself a directory of cards stands for itself; for a card file the parent
      // remains.
      if (host::dos_files::CardFilesIn(name)) dir = name;
    } catch (const host::Failure&) {
      dir = name;  // a directory that cannot be listed; the report names it
    }
    if (!shared) {
      shared = dir;
    } else if (!SameDirectory(*shared, dir)) {
      // One path elsewhere is enough, so that the settings beside some cards are not applied to
      // the others.
      return std::nullopt;
    }
  }
  return shared;
}

std::optional<int> ReadNamedSettings(const std::optional<std::string>& given,
                                     const host::Environment& environment,
                                     const std::optional<std::string>& cardDirectory,
                                     NamedSettings& named) {
  // A directory named in either of these ways is final: if its settings cannot be read, the one
  // beside the card is not tried.
  std::optional<std::string> dir = given ? given : DirectoryOfEnvironment(environment);
  if (!dir && cardDirectory) {
    const std::string beside =
        host::dos_files::NameIn(ConfigDirFromArgument(*cardDirectory), config::kSettingsFileName);
    if (host::dos_files::Exists(beside)) {
      dir = cardDirectory;
      timeclock::Say(
          "the settings beside the card: " +
          host::dos_files::ToUnixPath(host::dos_files::ExistingSpelling(beside)).string());
    }
  }
  if (!dir) {
    timeclock::Say(
        std::string("no settings named (--settings DIR or $HRSLAT_DIR) ") +
        (cardDirectory ? "and none beside the card" : "and the cards lie in several directories") +
        ": no overtime rule applies");
    // Leaves the default settings and an empty `dir`, which ConfigDirOf turns into an empty path.
    named = {};
    return std::nullopt;
  }
  const std::filesystem::path configDir = ConfigDirFromArgument(*dir);
  try {
    // `dir` is kept as it was named, since ConfigDirOf converts it again. If the reading throws,
    // `named` stays as it was.
    named = {*dir, config::ReadStoredSettings(configDir)};
  } catch (const host::Failure& failure) {
    return timeclock::Refuse(
        *dir + "/" + config::kSettingsFileName + ": the settings cannot be read: " +
        timeclock::Reason(failure, host::dos_files::NameIn(configDir, config::kSettingsFileName)));
  }
  return std::nullopt;
}

}  // namespace shell
