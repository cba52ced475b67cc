#pragma once
// The locks that keep a second copy of the program off one user's cards and
// settings. One is per user: the running copy's mailbox name, a lock file in
// the user's runtime directory. The other is per configuration directory, a
// lock file in it, for copies of one user started with different runtime
// directories (su, ssh, cron).

#include <filesystem>
#include <optional>
#include <string>

#include "host/environment.h"

namespace host {

inline constexpr const char* kDirectoryLockName = "HrSlat.Lck";

// Where mailbox names live: $XDG_RUNTIME_DIR, or where that is not set the
// user's own /tmp/hrslat-<uid>, made private (0700) when missing.
std::filesystem::path MailboxDirectory(const Environment& environment);

// Makes `dir` (0700) when missing and checks that it is a directory the user
// owns and nobody else may write to, or else ends the program with a report:
// a directory made first by another user must not decide whether the program
// runs.
void RequirePrivateDirectory(const std::filesystem::path& dir);

// Where a changed card is kept when its directory cannot hold it:
// $XDG_STATE_HOME/hourslate, or where that is not set ~/.local/state/hourslate.
// Only named: nothing is made. Nothing when neither variable names a place.
std::optional<std::filesystem::path> KeptCardsDirectory(const Environment& environment);

// Makes the kept cards' directory (0700, its parents as the umask says) when
// missing, and raises the failure when it is no private directory of the
// user: a card is never left where others may read or replace it.
void MakeKeptCardsDirectory(const std::filesystem::path& dir);

// The lock file of a mailbox name in `dir`.
std::filesystem::path MailboxLockFile(const std::filesystem::path& dir, const std::string& name);

// The lock file of a configuration directory.
std::filesystem::path DirectoryLockFile(const std::filesystem::path& configDir);

// The file that the name `card` reaches, through a symbolic link too: every
// name of a card reaches one.
std::filesystem::path CardFileReached(const std::filesystem::path& card);

// The lock that the punches of the card file `card` share: ".NAME.hrslat-lock"
// beside the file it reaches. No program holds it. Nothing when the name
// reaches no regular file: no card can be punched there, and no lock file is
// left beside a name mistyped.
std::optional<std::filesystem::path> PunchLockFile(const std::filesystem::path& card);

// " (pid N)" for the holder's pid that LockHolder gives; for 0, that the lock
// file names none.
std::string HolderNote(long pid);

// For steps that must not run beside the program. The pid of the copy that
// runs for this user under the mailbox name, or on the configuration
// directory (0 when it wrote none); nothing when no copy does. They look
// only: no file or directory is made, no lock is kept.
std::optional<long> CopyRunningForUser(const Environment& environment,
                                       const std::string& mailboxName);
std::optional<long> CopyRunningOnDirectory(const std::filesystem::path& configDir);

}  // namespace host
