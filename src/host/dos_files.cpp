#include "host/dos_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <system_error>
#include <vector>

#include "host/descriptor.h"
#include "host/failure.h"

namespace host::dos_files {

namespace fs = std::filesystem;

namespace {

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

std::vector<std::string> Components(const std::string& name) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : name) {
    if (c == '\\' || c == '/') {
      if (!part.empty()) parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  if (!part.empty()) parts.push_back(part);
  return parts;
}

// The entry of `dir` that `component` names: itself when it exists, else the
// first entry equal to it but for case, else `component` unchanged.
std::string MatchComponent(const fs::path& dir, const std::string& component) {
  std::error_code error;
  if (component == "." || component == ".." || fs::exists(dir / component, error)) return component;
  for (const auto& entry : fs::directory_iterator(dir.empty() ? fs::path(".") : dir, error)) {
    std::string candidate = entry.path().filename().string();
    if (SameIgnoringCase(candidate, component)) return candidate;
  }
  return component;
}

// The failure's detail is the name as the user or the program gave it.
[[noreturn]] void Raise(int error, const fs::path& path, const std::string& dosName) {
  throw Failure(CodeOfErrno(error, path), dosName);
}

void CheckName(const std::string& dosName) {
  if (dosName.empty() || dosName.find('\0') != std::string::npos)
    throw Failure(kBadFileName, dosName);
}

void WriteWhole(int fd, const std::string& bytes, const fs::path& path,
                const std::string& dosName) {
  if (!WriteAll(fd, bytes)) Raise(errno, path, dosName);
}

}  // namespace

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
  std::string name = dosName;
  bool hasDrive = name.size() >= 2 && name[1] == ':' &&
                  ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
  if (hasDrive) name.erase(0, 2);
  bool absolute = hasDrive || (!name.empty() && (name[0] == '\\' || name[0] == '/'));
  fs::path path = absolute ? fs::path("/") : fs::path();
  for (const std::string& component : Components(name)) {
    path /= MatchComponent(path, component);
  }
  if (path.empty()) path = ".";
  return path;
}

bool Exists(const std::string& dosName) {
  std::error_code ignored;
  return !dosName.empty() && fs::exists(ToUnixPath(dosName), ignored);
}

std::string ReadFile(const std::string& dosName, std::size_t limit) {
  CheckName(dosName);
  fs::path path = ToUnixPath(dosName);
  // Non-blocking, so that a name of a pipe or device cannot hang the program;
  // only regular files are read.
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.get() < 0) Raise(errno, path, dosName);
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) Raise(errno, path, dosName);
  if (!S_ISREG(info.st_mode)) Raise(EISDIR, path, dosName);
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
  return bytes;
}

void ReplaceFile(const std::string& dosName, const std::string& bytes) {
  CheckName(dosName);
  fs::path path = ToUnixPath(dosName);
  std::error_code ignored;
  if (fs::is_symlink(path, ignored)) path = fs::weakly_canonical(path, ignored);
  mode_t mode = 0666;
  struct stat old {};
  if (::stat(path.c_str(), &old) == 0) {
    if (S_ISDIR(old.st_mode)) Raise(EISDIR, path, dosName);
    if ((old.st_mode & 0222) == 0) Raise(EACCES, path, dosName);
    mode = old.st_mode & 07777;
  } else {
    mode_t mask = ::umask(0);
    ::umask(mask);
    mode &= ~mask;
  }
  fs::path dir = path.parent_path().empty() ? fs::path(".") : path.parent_path();
  std::string pattern = (dir / ("." + path.filename().string() + ".XXXXXX")).string();
  std::vector<char> temp(pattern.begin(), pattern.end());
  temp.push_back('\0');
  Descriptor fd(::mkstemp(temp.data()));
  if (fd.get() < 0) Raise(errno, path, dosName);
  fs::path tempPath(temp.data());
  try {
    WriteWhole(fd.get(), bytes, path, dosName);
    if (::fchmod(fd.get(), mode) != 0 || ::fdatasync(fd.get()) != 0) Raise(errno, path, dosName);
    if (::close(fd.release()) != 0) Raise(errno, path, dosName);
    if (::rename(tempPath.c_str(), path.c_str()) != 0) Raise(errno, path, dosName);
  } catch (...) {
    ::unlink(tempPath.c_str());
    throw;
  }
}

void CheckReplaceable(const std::string& dosName) {
  CheckName(dosName);
  fs::path path = ToUnixPath(dosName);
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return;
  if (!S_ISREG(info.st_mode)) Raise(EISDIR, path, dosName);
  if ((info.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0) {
    Raise(EACCES, path, dosName);
  }
}

std::vector<std::string> CardFilesNewestFirst() {
  struct CardFile {
    fs::file_time_type written;
    std::string name;
  };
  std::vector<CardFile> found;
  std::error_code error;
  for (fs::directory_iterator it(".", error), end; !error && it != end; it.increment(error)) {
    std::string name = it->path().filename().string();
    std::error_code unreadable;
    if (name.size() <= 4 || !SameIgnoringCase(name.substr(name.size() - 4), ".SAV") ||
        !it->is_regular_file(unreadable))
      continue;
    fs::file_time_type written = it->last_write_time(unreadable);
    if (!unreadable) found.push_back({written, std::move(name)});
  }
  std::sort(found.begin(), found.end(), [](const CardFile& a, const CardFile& b) {
    return a.written != b.written ? a.written > b.written : a.name < b.name;
  });
  std::vector<std::string> names;
  for (CardFile& file : found) names.push_back(std::move(file.name));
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

void WriteStandardError(const std::string& bytes) {
  std::fwrite(bytes.data(), 1, bytes.size(), stderr);
  std::fflush(stderr);
}

}  // namespace host::dos_files
