/*
 * Turns the user's environment and card paths into the directories and lock files that the copies
 * of the program meet at, and looks up who holds those locks. The path functions only build names,
 * apart from the fallback under /tmp, which is made and checked before it is handed out. One
 * privacy check serves both directory makers: a bad mailbox directory ends the program, while a
 * bad kept-cards directory raises a Failure. The two lookups at the end build the same lock paths
 * but create nothing.
 */
#include "host/running_copies.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "host/dos_files.h"
#include "host/failure.h"
#include "host/lock_file.h"

namespace host {

namespace {

// Masks off the file type, so a directory's 040775 gives "0775"; four digits and the terminator
// fit the buffer.
std::string OctalMode(mode_t mode) {
  char text[8];
  std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
  return text;
}

[[noreturn]] void EndWithReport(const std::string& problem) {
  throw ProgramEnd{1, "hrslat: " + problem + "\n"};
}

// Why `dir` is no private directory of the user; nothing when it is one.
std::optional<std::string> NotPrivate(const std::filesystem::path& dir) {
  struct stat info {};
  // lstat, not stat: a symbolic link is judged as itself and so fails the directory test, even
  // when it points to a good directory.
  if (::lstat(dir.c_str(), &info) != 0) {
    return "cannot look at the directory " + dir.string() + ": " + std::strerror(errno);
  }
  if (!S_ISDIR(info.st_mode)) {
    return dir.string() + " is not a directory; remove it or set XDG_RUNTIME_DIR";
  }
  if (info.st_uid != ::getuid()) {
    return dir.string() + " belongs to another user (uid " + std::to_string(info.st_uid) +
           "); remove it or set XDG_RUNTIME_DIR";
  }
  // Only write bits count: 0755 passes, 0775 does not.
  if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
    return dir.string() + " may be written by others (mode " + OctalMode(info.st_mode) +
           "); make it private with chmod 700 or set XDG_RUNTIME_DIR";
  }
  return std::nullopt;
}

// Only an absolute path names a place: a relative one would move with the
// current directory.
std::optional<std::filesystem::path> Absolute(const std::string& path) {
  // An empty string fails this test too, so the callers go on to their next choice.
  if (path.starts_with('/')) return path;
  return std::nullopt;
}

std::optional<std::filesystem::path> StateHome(const Environment& environment) {
  if (std::optional<std::filesystem::path> state = Absolute(environment.stateHome)) return state;
  if (std::optional<std::filesystem::path> home = Absolute(environment.home)) {
    return *home / ".local/state";
  }
  return std::nullopt;
}

std::filesystem::path FallbackDirectory() { return "/tmp/hrslat-" + std::to_string(::getuid()); }

}  // namespace

std::filesystem::path MailboxDirectory(const Environment& environment) {
  if (std::optional<std::filesystem::path> runtime = Absolute(environment.runtimeDir)) {
    return *runtime;
  }
  const std::filesystem::path fallback = FallbackDirectory();
  RequirePrivateDirectory(fallback);
  return fallback;
}

void RequirePrivateDirectory(const std::filesystem::path& dir) {
  // Making first and accepting EEXIST leaves no gap between a test and the making; whatever then
  // stands there is checked below.
  if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
    EndWithReport("cannot make the directory " + dir.string() + ": " + std::strerror(errno));
  }
  if (const std::optional<std::string> problem = NotPrivate(dir)) EndWithReport(*problem);
}

std::optional<std::filesystem::path> KeptCardsDirectory(const Environment& environment) {
  if (std::optional<std::filesystem::path> state = StateHome(environment)) {
    return *state / "hourslate";
  }
  return std::nullopt;
}

void MakeKeptCardsDirectory(const std::filesystem::path& dir) {
  std::error_code error;
  // The error is not looked at here: if a parent is still missing, the mkdir below fails and its
  // errno is reported.
  std::filesystem::create_directories(dir.parent_path(), error);
  if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
    throw Failure(dos_files::CodeOfErrno(errno, dir), dir.string());
  }
  if (NotPrivate(dir)) throw Failure(kPermissionDenied, dir.string());
}

std::filesystem::path MailboxLockFile(const std::filesystem::path& dir, const std::string& name) {
  return dir / ("hourslate-" + name + ".lock");
}

std::filesystem::path DirectoryLockFile(const std::filesystem::path& configDir) {
  return configDir / kDirectoryLockName;
}

std::filesystem::path CardFileReached(const std::filesystem::path& card) {
  // Resolves links in the part of the path that exists and keeps the rest, so a card not yet made
  // still gets a name.
  std::error_code error;
  std::filesystem::path file = std::filesystem::weakly_canonical(card, error);
  return error ? card : file;
}

std::optional<std::filesystem::path> PunchLockFile(const std::filesystem::path& card) {
  const std::filesystem::path file = CardFileReached(card);
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
  // Built from the resolved file: a link /a/card to /b/jan gives /b/.jan.hrslat-lock, so both
  // names share one lock.
  return file.parent_path() / ("." + file.filename().string() + ".hrslat-lock");
}

std::string HolderNote(long pid) {
  return pid > 0 ? " (pid " + std::to_string(pid) + ")" : " (pid unknown: its lock file is stale)";
}

std::optional<long> CopyRunningForUser(const Environment& environment,
                                       const std::string& mailboxName) {
  if (std::optional<std::filesystem::path> runtime = Absolute(environment.runtimeDir)) {
    return LockHolder(MailboxLockFile(*runtime, mailboxName));
  }
  // The program runs under no fallback directory it would refuse.
  const std::filesystem::path fallback = FallbackDirectory();
  // A missing fallback directory ends here as well, since lstat fails on it. MailboxDirectory
  // would not do for this lookup: it makes the directory, or ends the program.
  if (NotPrivate(fallback)) return std::nullopt;
  return LockHolder(MailboxLockFile(fallback, mailboxName));
}

std::optional<long> CopyRunningOnDirectory(const std::filesystem::path& configDir) {
  return LockHolder(DirectoryLockFile(configDir));
}

}  // namespace host
