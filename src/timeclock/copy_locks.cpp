#include "timeclock/copy_locks.h"

#include "host/failure.h"
#include "host/running_copies.h"
#include "host/text.h"

namespace timeclock {

namespace {

std::string Runs(const std::string& where, const std::filesystem::path& lockFile) {
  const std::optional<long> pid = host::LockHolder(lockFile);
  return "HourSlate runs " + where +
         (pid && *pid > 0 ? " (pid " + std::to_string(*pid) + ")" : std::string()) +
         " and may hold the card";
}

}  // namespace

std::optional<std::string> CopyLocks::Take(const host::Environment& environment,
                                           const std::string& mailboxName,
                                           const std::filesystem::path& configDir) {
  try {
    const std::filesystem::path userFile =
        host::MailboxLockFile(host::MailboxDirectory(environment), mailboxName);
    if (user_.Take(userFile) == host::LockFile::Outcome::kHeldByAnother) {
      return Runs("for this user", userFile);
    }
  } catch (const host::ProgramEnd& end) {
    // No private place for the lock: the program would not start either.
    std::string_view report = end.report;
    if (report.rfind("hrslat: ", 0) == 0) report.remove_prefix(8);
    return std::string(report.substr(0, report.find('\n')));
  }
  if (configDir.empty()) return std::nullopt;
  const std::filesystem::path directoryFile = host::DirectoryLockFile(configDir);
  if (directory_.Take(directoryFile) == host::LockFile::Outcome::kHeldByAnother) {
    return Runs("on the directory " + directoryFile.parent_path().string(), directoryFile);
  }
  return std::nullopt;
}

}  // namespace timeclock
