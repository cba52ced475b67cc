#include "host/dos_files.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "host/cp437.h"
#include "host/descriptor.h"
#include "host/failure.h"
#include "host/kept_listing.h"
#include "host/text.h"

namespace host::dos_files {

namespace fs = std::filesystem;

namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (LowerLetter(a[i]) != LowerLetter(b[i])) return false;
  }
  return true;
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

std::vector<std::string> Components(const std::string& name) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : name) {
    if (IsSeparator(c)) {
      if (!part.empty()) parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  if (!part.empty()) parts.push_back(part);
  return parts;
}

// The failure's detail is the name as the user or the program gave it.
[[noreturn]] void Raise(int error, const fs::path& path, const std::string& dosName) {
  throw Failure(CodeOfErrno(error, path), dosName);
}

void CheckName(const std::string& dosName) {
  if (dosName.empty() || dosName.find('\0') != std::string::npos)
    throw Failure(kBadFileName, dosName);
}

// The names in `dir`. A directory that is missing or may not be listed gives
// none (the operation on the name then reports what is wrong); a failure while
// it is read is raised like any other file error.
std::vector<std::string> EntryNames(const fs::path& dir, const std::string& dosName) {
  const fs::path where = dir.empty() ? fs::path(".") : dir;
  struct stat before {};
  const bool known = ::stat(where.c_str(), &before) == 0;
  if (known) {
    if (std::optional<std::vector<std::string>> kept = KeptListing(before)) return *kept;
  }
  std::vector<std::string> names;
  std::error_code error;
  fs::directory_iterator entry(where, error);
  if (error) {
    const int code = error.value();
    if (code == ENOENT || code == ENOTDIR || code == EACCES) return names;
    Raise(code, dir, dosName);
  }
  for (; entry != fs::directory_iterator(); entry.increment(error)) {
    names.push_back(entry->path().filename().string());
  }
  if (error) Raise(error.value(), dir, dosName);
  if (known) KeepListing(before, names);
  return names;
}

// The entry of `dir` that `component` names: the entry spelt exactly so;
// when there is none, of the entries equal to it but for case, the first in
// byte order; `component` itself when there is none of either.
std::string MatchComponent(const fs::path& dir, const std::string& component,
                           const std::string& dosName) {
  if (component == "." || component == "..") return component;
  // The entry spelt exactly so needs no listing.
  struct stat exact {};
  if (::lstat((dir / component).c_str(), &exact) == 0) return component;
  std::optional<std::string> first;
  for (std::string& candidate : EntryNames(dir, dosName)) {
    if (candidate == component) return component;
    if (SameIgnoringCase(candidate, component) && (!first || candidate < *first)) {
      first = std::move(candidate);
    }
  }
  return first.value_or(component);
}

void WriteWhole(int fd, const std::string& bytes, const fs::path& path,
                const std::string& dosName) {
  if (!WriteAll(fd, bytes)) Raise(errno, path, dosName);
}

// The file a name reaches through its symbolic links, whether or not the last
// of them points to a file that exists yet.
fs::path LinkTarget(fs::path path, const std::string& dosName) {
  constexpr int kMostLinks = 40;
  for (int links = 0;; ++links) {
    std::error_code error;
    if (!fs::is_symlink(path, error)) return path;
    if (links == kMostLinks) Raise(ELOOP, path, dosName);
    fs::path target = fs::read_symlink(path, error);
    if (error) Raise(error.value(), path, dosName);
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
}

// Device nodes live in the file system mounted at /dev; a card file is never
// made among them (file systems mounted below it, as /dev/shm, are others).
bool InDeviceDirectory(const fs::path& dir) {
  const fs::path devices = "/dev";
  std::error_code ignored;
  fs::path real = fs::weakly_canonical(fs::absolute(dir, ignored), ignored);
  if (std::mismatch(devices.begin(), devices.end(), real.begin(), real.end()).first !=
      devices.end())
    return false;
  struct stat devicesInfo {};
  struct stat dirInfo {};
  return ::stat(devices.c_str(), &devicesInfo) == 0 && ::stat(real.c_str(), &dirInfo) == 0 &&
         devicesInfo.st_dev == dirInfo.st_dev;
}

// The temporary files of a save of `path` are named ".NAME.hrslat-" and six
// letters or digits, a name only this program makes.
std::string TemporaryPrefix(const fs::path& path) {
  return "." + path.filename().string() + ".hrslat-";
}

bool IsTemporaryName(const std::string& name, const std::string& prefix) {
  constexpr std::size_t kUniqueLetters = 6;
  if (name.size() != prefix.size() + kUniqueLetters || name.compare(0, prefix.size(), prefix) != 0)
    return false;
  return std::all_of(
      name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
      [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || IsDigit(c); });
}

// A save that was cut short (the program killed, the power gone) leaves its
// temporary file; the next save of the name removes the user's own. A writer
// holds a lock on its temporary until the rename, so one that can be locked
// is a leftover, and one that cannot is another process's save at work.
void RemoveLeftoverTemporaries(const fs::path& dir, const std::string& prefix,
                               const std::string& dosName) {
  for (const std::string& name : EntryNames(dir, dosName)) {
    if (!IsTemporaryName(name, prefix)) continue;
    const fs::path leftover = dir / name;
    Descriptor fd(::open(leftover.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    if (fd.get() >= 0 && ::fstat(fd.get(), &info) == 0 && S_ISREG(info.st_mode) &&
        info.st_uid == ::getuid() && ::flock(fd.get(), LOCK_EX | LOCK_NB) == 0) {
      ::unlink(leftover.c_str());
    }
  }
}

// A new temporary file for a save, created from `pattern` and held locked by
// this writer until it is renamed. One that another writer's clean-up took
// for a leftover and removed before the lock was taken is made anew.
Descriptor LockedTemporary(const std::string& pattern, fs::path& tempPath) {
  for (;;) {
    std::vector<char> temp(pattern.begin(), pattern.end());
    temp.push_back('\0');
    Descriptor fd(::mkstemp(temp.data()));
    if (fd.get() < 0) return fd;
    tempPath = temp.data();
    // Where no lock can be had, no clean-up can have one either.
    if (::flock(fd.get(), LOCK_EX) != 0) return fd;
    struct stat held {};
    struct stat named {};
    if (::fstat(fd.get(), &held) == 0 && ::lstat(tempPath.c_str(), &named) == 0 &&
        held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
      return fd;
    }
  }
}

FileStamp StampOfStat(const struct stat& info) {
  FileStamp stamp;
  stamp.device = info.st_dev;
  stamp.inode = info.st_ino;
  stamp.size = static_cast<std::uint64_t>(info.st_size);
  stamp.seconds = info.st_mtim.tv_sec;
  stamp.nanoseconds = info.st_mtim.tv_nsec;
  return stamp;
}

// The stat part of the stamp of the file `path` reaches; false when there is
// no such file.
bool StatStamp(const fs::path& path, FileStamp& stamp) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return false;
  stamp = StampOfStat(info);
  return true;
}

}  // namespace

void FailWritesPastTheSizeLimit() { ::signal(SIGXFSZ, SIG_IGN); }

int CodeOfErrno(int error, const fs::path& path) {
  switch (error) {
    case ENOENT: {
      std::error_code ignored;
      fs::path parent = path.parent_path();
      return (parent.empty() || fs::is_directory(parent, ignored)) ? kFileNotFound : kPathNotFound;
    }
    case ENOTDIR:
      return kPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
      return kPermissionDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return kDiskFull;
    case EMFILE:
    case ENFILE:
      return kTooManyFiles;
    case ENAMETOOLONG:
    case EINVAL:
      return kBadFileName;
    case EISDIR:
      return kPathFileAccessError;
    default:
      return kDeviceIoError;
  }
}

fs::path ToUnixPath(const std::string& dosName) {
  // The program's texts are code page 437; the file system's names UTF-8.
  std::string name = cp437::NameToUtf8(dosName);
  bool hasDrive = name.size() >= 2 && name[1] == ':' &&
                  ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
  if (hasDrive) name.erase(0, 2);
  bool absolute = hasDrive || (!name.empty() && IsSeparator(name[0]));
  std::vector<std::string> directories = Components(name);
  std::optional<std::string> file;
  if (!directories.empty() && !IsSeparator(name.back())) {
    file = directories.back();
    directories.pop_back();
  }
  // A directory named as it exists is that directory, even where another
  // spelling of it exists too: it is the one the user named.
  fs::path literal = absolute ? fs::path("/") : fs::path();
  for (const std::string& component : directories) literal /= component;
  std::error_code ignored;
  fs::path path = absolute ? fs::path("/") : fs::path();
  if (fs::is_directory(literal.empty() ? fs::path(".") : literal, ignored)) {
    path = literal;
  } else {
    for (const std::string& component : directories) {
      path /= MatchComponent(path, component, dosName);
    }
  }
  if (file) path /= MatchComponent(path, *file, dosName);
  if (path.empty()) path = ".";
  return path;
}

std::string NameIn(const fs::path& dir, std::string_view name) { return (dir / name).string(); }

bool Exists(const std::string& dosName) {
  std::error_code ignored;
  return !dosName.empty() && fs::exists(ToUnixPath(dosName), ignored);
}

std::string ExistingSpelling(const std::string& dosName) {
  const fs::path path = ToUnixPath(dosName);
  std::error_code ignored;
  if (!fs::exists(path, ignored)) return dosName;
  std::size_t start = dosName.find_last_of("\\/");
  start =
      start == std::string::npos ? (dosName.size() >= 2 && dosName[1] == ':' ? 2 : 0) : start + 1;
  const std::string found = path.filename().string();
  if (cp437::NameToUtf8(dosName.substr(start)) == found) return dosName;
  return dosName.substr(0, start) + found;
}

std::vector<std::string> Spellings(const std::string& dosName) {
  const fs::path path = ToUnixPath(dosName);
  const std::string reached = path.filename().string();
  std::vector<std::string> others;
  bool found = false;
  for (std::string& name : EntryNames(path.parent_path(), dosName)) {
    if (name == reached) {
      found = true;
    } else if (SameIgnoringCase(name, reached)) {
      others.push_back(std::move(name));
    }
  }
  if (!found) return {};
  std::sort(others.begin(), others.end());
  others.insert(others.begin(), reached);
  return others;
}

std::vector<std::string> NamesIn(const std::string& dosDirectory) {
  std::vector<std::string> names = EntryNames(ToUnixPath(dosDirectory), dosDirectory);
  std::sort(names.begin(), names.end());
  return names;
}

bool SameFile(const std::string& oneDosName, const std::string& otherDosName) {
  if (oneDosName.empty() || otherDosName.empty()) return false;
  std::error_code error;
  bool same = fs::equivalent(ToUnixPath(oneDosName), ToUnixPath(otherDosName), error);
  return !error && same;
}

bool SameFileNamedExactly(const std::string& oneUnixName, const std::string& otherUnixName) {
  std::error_code error;
  bool same = fs::equivalent(oneUnixName, otherUnixName, error);
  return !error && same;
}

std::optional<FileIdentity> IdentityNamedExactly(const std::string& unixName) {
  struct stat info {};
  if (::stat(unixName.c_str(), &info) != 0) return std::nullopt;
  return FileIdentity{static_cast<std::uint64_t>(info.st_dev),
                      static_cast<std::uint64_t>(info.st_ino)};
}

namespace {
std::string ReadPath(const fs::path& path, const std::string& dosName, std::size_t limit,
                     FileStamp* stamp = nullptr);

// What a file that is no regular file is, as a user would name it.
std::string KindOfFile(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "no regular file";
}
}  // namespace

std::string ReadFile(const std::string& dosName, std::size_t limit) {
  CheckName(dosName);
  return ReadPath(ToUnixPath(dosName), dosName, limit);
}

std::string ReadFile(const std::string& dosName, std::size_t limit, FileStamp& stamp) {
  CheckName(dosName);
  return ReadPath(ToUnixPath(dosName), dosName, limit, &stamp);
}

std::string ReadFileNamedExactly(const std::string& unixName, std::size_t limit) {
  CheckName(unixName);
  return ReadPath(unixName, unixName, limit);
}

bool ChangedSince(const std::string& dosName, const FileStamp& stamp) {
  FileStamp now;
  try {
    if (!StatStamp(ToUnixPath(dosName), now) || now.SameStat(stamp)) return false;
    ReadFile(dosName, std::string::npos, now);
  } catch (const Failure&) {
    // What cannot be read now is not known to be what was loaded.
    return true;
  }
  return now.hash != stamp.hash;
}

namespace {

std::string ReadPath(const fs::path& path, const std::string& dosName, std::size_t limit,
                     FileStamp* stamp) {
  // Non-blocking, so that a name of a pipe or device cannot hang the program;
  // only regular files are read.
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  struct stat info {};
  if (fd.get() < 0) {
    const int error = errno;
    // A socket, or a device without its driver, cannot be opened at all.
    if (error == ENXIO && ::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
      throw NotAFile(KindOfFile(info.st_mode), dosName);
    }
    Raise(error, path, dosName);
  }
  if (::fstat(fd.get(), &info) != 0) Raise(errno, path, dosName);
  if (!S_ISREG(info.st_mode)) throw NotAFile(KindOfFile(info.st_mode), dosName);
  // Taken before the bytes are read: a write while they are read shows as a
  // later change.
  if (stamp) *stamp = StampOfStat(info);
  std::string bytes;
  char buffer[65536];
  while (bytes.size() < limit) {
    std::size_t want = std::min(sizeof buffer, limit - bytes.size());
    ssize_t n = ::read(fd.get(), buffer, want);
    if (n < 0) {
      if (errno == EINTR) continue;
      Raise(errno, path, dosName);
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  if (stamp) stamp->hash = HashOfBytes(bytes);
  return bytes;
}

struct Replaceable {
  fs::path path;  // the file itself, its links followed
  fs::path dir;
  // The old file's, or the umask's for a new one.
  mode_t mode;
  // The old file's owner and group; none for a new file.
  std::optional<std::pair<uid_t, gid_t>> owners;
};

// "ann:staff", or the numbers where no name is known.
std::string OwnersText(uid_t uid, gid_t gid) {
  const passwd* user = ::getpwuid(uid);
  const group* userGroup = ::getgrgid(gid);
  return (user ? std::string(user->pw_name) : std::to_string(uid)) + ":" +
         (userGroup ? std::string(userGroup->gr_name) : std::to_string(gid));
}

// Gives the temporary the old file's owner and group, or as much of them as
// the writer may: a rename would otherwise hand the file to the writer (root
// punching a user's card) or to a setgid directory's group. Before the mode
// is set, since a change of owner clears the set-id bits.
std::optional<Replaced::Owners> GiveOwners(int fd, const Replaceable& file) {
  if (!file.owners) return std::nullopt;
  const auto [uid, gid] = *file.owners;
  struct stat temp {};
  if (::fstat(fd, &temp) != 0) return Replaced::Owners{OwnersText(uid, gid), "unknown"};
  if (temp.st_uid == uid && temp.st_gid == gid) return std::nullopt;
  if (::fchown(fd, uid, gid) == 0) return std::nullopt;
  if (temp.st_gid != gid && ::fchown(fd, static_cast<uid_t>(-1), gid) == 0) temp.st_gid = gid;
  return Replaced::Owners{OwnersText(uid, gid), OwnersText(temp.st_uid, temp.st_gid)};
}

// Where a save of `dosName` writes, or the failure that refuses it: only a
// regular file the user may write is replaced, and nothing is made among the
// device nodes.
Replaceable ReplaceableFile(const fs::path& named, const std::string& dosName) {
  Replaceable file;
  file.path = LinkTarget(named, dosName);
  file.dir = file.path.parent_path().empty() ? fs::path(".") : file.path.parent_path();
  if (InDeviceDirectory(file.dir)) throw Failure(kPathFileAccessError, dosName);
  struct stat old {};
  if (::stat(file.path.c_str(), &old) == 0) {
    if (!S_ISREG(old.st_mode)) Raise(EISDIR, file.path, dosName);
    // A file without write bits is read-only even to root. The rename needs
    // only the directory's permission, so the file's own is asked for the
    // user who runs the program.
    if ((old.st_mode & 0222) == 0) Raise(EACCES, file.path, dosName);
    if (::access(file.path.c_str(), W_OK) != 0) Raise(errno, file.path, dosName);
    file.mode = old.st_mode & 07777;
    file.owners = std::pair(old.st_uid, old.st_gid);
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    file.mode = 0666 & ~mask;
  }
  return file;
}

Replaceable ReplaceableFile(const std::string& dosName) {
  CheckName(dosName);
  return ReplaceableFile(ToUnixPath(dosName), dosName);
}

Replaced ReplacePath(const Replaceable& file, const std::string& dosName,
                     const std::string& bytes) {
  const fs::path& path = file.path;
  const fs::path& dir = file.dir;
  const std::string prefix = TemporaryPrefix(path);
  RemoveLeftoverTemporaries(dir, prefix, dosName);
  fs::path tempPath;
  Descriptor fd = LockedTemporary((dir / (prefix + "XXXXXX")).string(), tempPath);
  if (fd.get() < 0) Raise(errno, path, dosName);
  Replaced replaced;
  try {
    WriteWhole(fd.get(), bytes, path, dosName);
    replaced.ownersChanged = GiveOwners(fd.get(), file);
    if (::fchmod(fd.get(), file.mode) != 0 || ::fdatasync(fd.get()) != 0) {
      Raise(errno, path, dosName);
    }
    // The new file's own stat, not the name's after the rename: another
    // writer may already have replaced it by then.
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) Raise(errno, path, dosName);
    replaced.stamp = StampOfStat(info);
    replaced.stamp.hash = HashOfBytes(bytes);
    // Still locked while it is renamed; its bytes are on disk, so the close
    // after has nothing left to report.
    if (::rename(tempPath.c_str(), path.c_str()) != 0) Raise(errno, path, dosName);
  } catch (...) {
    ::unlink(tempPath.c_str());
    throw;
  }
  fd = Descriptor();
  // Until the directory is on disk, a power cut can still undo the rename;
  // the file is saved all the same.
  Descriptor dirFd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dirFd.get() < 0 || ::fsync(dirFd.get()) != 0) {
    replaced.unflushed = Failure(CodeOfErrno(errno, dir), dosName);
  }
  return replaced;
}

}  // namespace

Replaced ReplaceFile(const std::string& dosName, const std::string& bytes) {
  return ReplacePath(ReplaceableFile(dosName), dosName, bytes);
}

Replaced ReplaceFileNamedExactly(const std::string& unixName, const std::string& bytes) {
  CheckName(unixName);
  return ReplacePath(ReplaceableFile(unixName, unixName), unixName, bytes);
}

fs::path ReplacedFile(const fs::path& unixPath) {
  try {
    return LinkTarget(unixPath, unixPath.string());
  } catch (const Failure&) {
    return unixPath;
  }
}

void CheckReplaceable(const std::string& dosName) { ReplaceableFile(dosName); }

std::vector<std::string> FilesNewestFirst(const std::vector<std::string_view>& endings) {
  struct CardFile {
    fs::file_time_type written;
    std::string name;
  };
  std::vector<CardFile> found;
  // Each spelling, ignoring case, as the first in byte order holds it: the
  // one a name reaches.
  std::map<std::string, std::string> reached;
  std::error_code error;
  for (fs::directory_iterator it(".", error), end; !error && it != end; it.increment(error)) {
    std::string name = it->path().filename().string();
    std::string& first = reached[LowerCase(name)];
    if (first.empty() || name < first) first = name;
    std::error_code unreadable;
    const auto endsName = [&](std::string_view ending) {
      return name.size() > ending.size() &&
             SameIgnoringCase(name.substr(name.size() - ending.size()), ending);
    };
    if (std::none_of(endings.begin(), endings.end(), endsName) || !it->is_regular_file(unreadable))
      continue;
    fs::file_time_type written = it->last_write_time(unreadable);
    if (!unreadable) found.push_back({written, std::move(name)});
  }
  std::erase_if(found, [&](const CardFile& file) {
    return cp437::NameToUtf8(file.name) != file.name || reached[LowerCase(file.name)] != file.name;
  });
  std::sort(found.begin(), found.end(), [](const CardFile& a, const CardFile& b) {
    return a.written != b.written ? a.written > b.written : a.name < b.name;
  });
  std::vector<std::string> names;
  for (CardFile& file : found) names.push_back(std::move(file.name));
  return names;
}

std::vector<std::string> CardFilesNewestFirst() { return FilesNewestFirst({".SAV"}); }

std::optional<std::vector<std::string>> CardFilesIn(const std::string& unixName) {
  CheckName(unixName);
  const fs::path dir = unixName;
  std::error_code error;
  if (!fs::is_directory(dir, error)) return std::nullopt;
  std::vector<std::string> names;
  fs::directory_iterator it(dir, error);
  for (fs::directory_iterator end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    std::error_code unreadable;
    if (name.size() > 4 && SameIgnoringCase(name.substr(name.size() - 4), ".SAV") &&
        it->is_regular_file(unreadable)) {
      names.push_back((dir / name).string());
    }
  }
  if (error) Raise(error.value(), dir, unixName);
  std::sort(names.begin(), names.end());
  return names;
}

void DeleteFile(const std::string& dosName) {
  CheckName(dosName);
  fs::path path = ToUnixPath(dosName);
  if (::unlink(path.c_str()) != 0) Raise(errno, path, dosName);
}

void RenameFile(const std::string& fromDosName, const std::string& toDosName) {
  CheckName(fromDosName);
  CheckName(toDosName);
  fs::path from = ToUnixPath(fromDosName);
  fs::path to = ToUnixPath(toDosName);
  if (::rename(from.c_str(), to.c_str()) != 0) Raise(errno, from, fromDosName);
}

void WriteConsole(const std::string& bytes) {
  std::fwrite(bytes.data(), 1, bytes.size(), stdout);
  std::fflush(stdout);
}

void WriteStandardOutput(const std::string& bytes) {
  std::fflush(stdout);
  if (!WriteAll(STDOUT_FILENO, bytes)) throw Failure(CodeOfErrno(errno, {}), "standard output");
}

bool StandardOutputIsTerminal() { return ::isatty(STDOUT_FILENO) == 1; }

void WriteStandardError(const std::string& bytes) {
  std::fwrite(bytes.data(), 1, bytes.size(), stderr);
  std::fflush(stderr);
}

}  // namespace host::dos_files
