#include "host/dos_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "host/failure.h"

namespace host::dos_files {

namespace fs = std::filesystem;

namespace {

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameIgnoringCase(std::string_view a, std::string_view b) {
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

std::string Joined(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  return dir.back() == '/' ? dir + name : dir + '/' + name;
}

// The entry of `dir` that `component` names: itself when it exists, else the
// first entry equal to it but for case, else `component` unchanged. Plain
// stat and readdir: this runs for each component of every name, at start-up
// too.
std::string MatchComponent(const std::string& dir, const std::string& component) {
  struct stat status;
  if (component == "." || component == ".." ||
      ::stat(Joined(dir, component).c_str(), &status) == 0) {
    return component;
  }
  DIR* entries = ::opendir(dir.empty() ? "." : dir.c_str());
  if (entries == nullptr) return component;
  std::string match = component;
  while (const dirent* entry = ::readdir(entries)) {
    if (SameIgnoringCase(entry->d_name, component)) {
      match = entry->d_name;
      break;
    }
  }
  ::closedir(entries);
  return match;
}

// The failure's detail is the name as the user or the program gave it.
[[noreturn]] void Raise(int error, const fs::path& path, const std::string& dosName) {
  throw Failure(CodeOfErrno(error, path), dosName);
}

void CheckName(const std::string& dosName) {
  if (dosName.empty() || dosName.find('\0') != std::string::npos)
    throw Failure(kBadFileName, dosName);
}

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

void WriteAll(int fd, const std::string& bytes, const fs::path& path, const std::string& dosName) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      Raise(errno, path, dosName);
    }
    done += static_cast<std::size_t>(n);
  }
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
  std::string path = absolute ? "/" : "";
  for (const std::string& component : Components(name)) {
    path = Joined(path, MatchComponent(path, component));
  }
  return path.empty() ? fs::path(".") : fs::path(path);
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
    WriteAll(fd.get(), bytes, path, dosName);
    if (::fchmod(fd.get(), mode) != 0 || ::fdatasync(fd.get()) != 0) Raise(errno, path, dosName);
    if (::close(fd.release()) != 0) Raise(errno, path, dosName);
    if (::rename(tempPath.c_str(), path.c_str()) != 0) Raise(errno, path, dosName);
  } catch (...) {
    ::unlink(tempPath.c_str());
    throw;
  }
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
