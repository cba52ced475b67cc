#pragma once
// The DOS file system on Linux. Names split at both '\' and '/', a leading
// drive ("C:") names the one Unix tree, and each component is first looked up
// exactly as given; only when no entry has exactly that spelling does it
// match another case, the first such entry in byte order. A directory part
// that exists exactly as given is taken as it is: the directory the user
// named. Every failure is raised as host::Failure
// with its DOS code; a directory that fails while it is read is one too.

#include <compare>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/failure.h"
#include "host/file_stamp.h"

namespace host::dos_files {

// The Unix path a DOS name stands for, its code page 437 letters in UTF-8.
// Components that do not exist are kept as given, so a new file is created
// with the name as typed.
std::filesystem::path ToUnixPath(const std::string& dosName);

// The DOS name of the file `name` in the directory `dir`, a path as the
// system names it: found as every DOS name is, its last part in any spelling.
std::string NameIn(const std::filesystem::path& dir, std::string_view name);

// Whether the name reaches an existing file or directory.
bool Exists(const std::string& dosName);

// The name under which its file exists: `dosName` itself when a file has
// exactly its spelling or when no file of any spelling is there; else the
// name with the spelling found in the file system (UTF-8) in its last part.
// A caller about to write asks before it takes another spelling's file.
std::string ExistingSpelling(const std::string& dosName);

// The names of the name's directory that differ from its last part in case
// only (UTF-8): the one the name reaches first, then the others in byte
// order; nothing when no file of any spelling is there.
std::vector<std::string> Spellings(const std::string& dosName);

// The names in the directory that `dosDirectory` reaches (UTF-8), in byte
// order; none when it is missing or may not be listed.
std::vector<std::string> NamesIn(const std::string& dosDirectory);

// Whether both names reach one existing file.
bool SameFile(const std::string& oneDosName, const std::string& otherDosName);

// The same for Unix paths taken exactly as given.
bool SameFileNamedExactly(const std::string& oneUnixName, const std::string& otherUnixName);

// Which file a name reaches, however it is spelt or linked: one file is one
// device and inode.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  auto operator<=>(const FileIdentity&) const = default;
};

// The file a Unix path taken exactly as given reaches; nothing when it
// reaches none.
std::optional<FileIdentity> IdentityNamedExactly(const std::string& unixName);

// At most `limit` bytes from the start of the file.
std::string ReadFile(const std::string& dosName, std::size_t limit = std::string::npos);

// The same, and what the file was when read: its stat, taken before the
// bytes are read, and the hash of the bytes read.
std::string ReadFile(const std::string& dosName, std::size_t limit, FileStamp& stamp);

// Whether the file the name reaches is no longer what `stamp` says: its stat
// differs and so do its bytes. A file that is gone has not changed (nothing
// of it would be lost); one that cannot be read now has.
bool ChangedSince(const std::string& dosName, const FileStamp& stamp);

// The same for a Unix path taken exactly as given (a name on a command line):
// no DOS separators, drives or spellings.
std::string ReadFileNamedExactly(const std::string& unixName,
                                 std::size_t limit = std::string::npos);

// A file replaced, and what could not be done once the new file was in
// place: the file is saved either way, and each of these is a warning.
struct Replaced {
  FileStamp stamp;  // of the file written
  // The directory's flush failed, or opening the directory for it: a power
  // cut may still undo the rename.
  std::optional<Failure> unflushed;
  // The owner and group of the old file ("ann:staff") that the new one could
  // not be given (only root gives a file to another user, and a user gives it
  // only a group of their own), with those it has.
  struct Owners {
    std::string was;
    std::string now;
  };
  std::optional<Owners> ownersChanged;
};

// Writes the whole file anew: to a temporary file in the same directory
// (".NAME.hrslat-" and six letters), flushed to disk, renamed over the old one
// and the directory flushed, so neither a failure nor a power cut leaves half a
// file. Leftover temporaries of the name are removed first. Only a regular file
// is replaced (a symbolic link's target must be one): anything else, and any
// name among the device nodes of /dev, is refused (75). A read-only file, or one the user may not
// write, is refused (70), as DOS refuses it. The new file has the old one's
// mode, and its owner and group where the writer may give them. A failure up
// to the rename is raised and leaves the old file; the result gives the stamp
// of the file written and what could not be done.
Replaced ReplaceFile(const std::string& dosName, const std::string& bytes);

// The same for a Unix path taken exactly as given (a name on a command line):
// another spelling of the name is never replaced.
Replaced ReplaceFileNamedExactly(const std::string& unixName, const std::string& bytes);

// The file a replace of the Unix path writes: the path with its symbolic
// links followed, whether or not the last of them points to a file that
// exists yet; the path itself when its links cannot be followed.
std::filesystem::path ReplacedFile(const std::filesystem::path& unixPath);

// Raises the failure that replacing the file of that name would meet, by the
// rule ReplaceFile itself keeps: a name that is there but is no regular file
// (75) or that the user may not write (70). Nothing when the name is free or
// a writable file.
void CheckReplaceable(const std::string& dosName);

// The names of the files of the current directory that end in one of
// `endings` (in any case), newest first. What cannot be read is left out, and
// so is a name that would open another file: one that is not UTF-8, or one
// whose other spelling comes first in byte order.
std::vector<std::string> FilesNewestFirst(const std::vector<std::string_view>& endings);

// The card files (ending in ".SAV") of the current directory, newest first.
std::vector<std::string> CardFilesNewestFirst();

// The names of the card files of the directory `unixName`, taken exactly as
// given, each with the directory before it, in name order; nothing when the
// name is no directory. A directory that cannot be listed raises its failure.
std::optional<std::vector<std::string>> CardFilesIn(const std::string& unixName);

void DeleteFile(const std::string& dosName);
void RenameFile(const std::string& fromDosName, const std::string& toDosName);

// The console device: standard output.
void WriteConsole(const std::string& bytes);

// Standard output for data a script reads: all of it, or the failure raised.
void WriteStandardOutput(const std::string& bytes);
bool StandardOutputIsTerminal();

// Standard error, for the reports written after the screen is given back.
void WriteStandardError(const std::string& bytes);

// Makes a write past the file-size limit (ulimit -f) fail with EFBIG, a full
// disk to every writer, instead of killing the program with SIGXFSZ. Called
// once, before anything is written.
void FailWritesPastTheSizeLimit();

// The DOS code of an errno value for an operation on `path`.
int CodeOfErrno(int error, const std::filesystem::path& path);

}  // namespace host::dos_files
