/*
 * Holds an advisory flock lock through an open descriptor and lets another process ask who holds
 * it. Take opens the file, tries the lock without waiting, records the pid and keeps the
 * descriptor; Release closes it, which drops the lock. LockHolder probes with a lock of its own
 * and reads the pid when refused.
 */
#include "host/lock_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace host {

namespace {

// A valid descriptor with a nonzero `error` means the file could be opened only for reading, so
// Take must not write a pid.
int OpenLockFile(const std::filesystem::path& file, int& error) {
  int descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (descriptor >= 0) return descriptor;
  error = errno;
  // A read-only directory (or a file of another user) may still hold a lock
  // file that can be opened to read: flock needs no more.
  descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  return descriptor;
}

void WritePid(int descriptor) {
  const std::string pid = std::to_string(::getpid()) + "\n";
  if (::ftruncate(descriptor, 0) == 0) {
    [[maybe_unused]] ssize_t written = ::pwrite(descriptor, pid.data(), pid.size(), 0);
  }
}

}  // namespace

LockFile::~LockFile() { Release(); }

void LockFile::Release() {
  if (descriptor_ >= 0) ::close(descriptor_);
  descriptor_ = -1;
}

LockFile::Outcome LockFile::Take(const std::filesystem::path& file) {
  // flock locks belong to the opening, so a second open of the same file would be refused by this
  // object's own lock.
  Release();
  int error = 0;
  const int descriptor = OpenLockFile(file, error);
  if (descriptor < 0) {
    error_ = error;
    return Outcome::kNoLockFile;
  }
  if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
    ::close(descriptor);
    return Outcome::kHeldByAnother;
  }
  if (error == 0) WritePid(descriptor);
  descriptor_ = descriptor;
  return Outcome::kTaken;
}

std::optional<long> LockHolder(const std::filesystem::path& file) {
  const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (descriptor < 0) return std::nullopt;
  std::optional<long> holder;
  // A shared lock is refused while an exclusive one is held; if granted, nobody holds the file and
  // the close below drops it.
  if (::flock(descriptor, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
    char text[24] = {};
    const ssize_t got = ::pread(descriptor, text, sizeof text - 1, 0);
    holder = got > 0 ? std::strtol(text, nullptr, 10) : 0;
  }
  ::close(descriptor);
  return holder;
}

}  // namespace host
