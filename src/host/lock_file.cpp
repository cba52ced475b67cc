#include "host/lock_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>

namespace host {

namespace {

// Wider than any pid Linux gives (at most 4194304).
constexpr int kPidWidth = 10;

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

// The pid at one width, written over the start of the file in one call: it
// covers every earlier holder's, so the file is never truncated and a reader
// finds one whole pid in it, never an empty file.
void WritePid(int descriptor) {
  char text[kPidWidth + 2];
  const int length =
      std::snprintf(text, sizeof text, "%*ld\n", kPidWidth, static_cast<long>(::getpid()));
  [[maybe_unused]] ssize_t written =
      ::pwrite(descriptor, text, static_cast<std::size_t>(length), 0);
}

// One who only looks for the holder (LockHolder: a punch, a copy starting)
// holds a shared lock for some microseconds; a holder holds the exclusive one
// for its life. Taking waits out the lookers, a few milliseconds at most, so
// that a look is never taken for a holder.
constexpr int kLookerPauses = 20;
constexpr timespec kLookerPause{0, 200'000};

bool TakeExclusive(int descriptor) {
  for (int pauses = 0;; ++pauses) {
    if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0) return true;
    // Only lookers when a shared lock can be had beside them.
    if (pauses == kLookerPauses || ::flock(descriptor, LOCK_SH | LOCK_NB) != 0) return false;
    ::flock(descriptor, LOCK_UN);
    ::nanosleep(&kLookerPause, nullptr);
  }
}

// Whether a process of that pid exists (perhaps another user's).
bool Runs(long pid) {
  if (pid <= 0 || pid > std::numeric_limits<pid_t>::max()) return false;
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

}  // namespace

LockFile::~LockFile() { Release(); }

void LockFile::Release() {
  if (descriptor_ >= 0) ::close(descriptor_);
  descriptor_ = -1;
}

LockFile::Outcome LockFile::Take(const std::filesystem::path& file) {
  Release();
  int error = 0;
  const int descriptor = OpenLockFile(file, error);
  if (descriptor < 0) {
    error_ = error;
    return Outcome::kNoLockFile;
  }
  if (!TakeExclusive(descriptor)) {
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
  if (::flock(descriptor, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
    char text[kPidWidth + 2] = {};
    const ssize_t got = ::pread(descriptor, text, sizeof text - 1, 0);
    const long pid = got > 0 ? std::strtol(text, nullptr, 10) : 0;
    // A holder that may only read the file (another user's) left the pid of
    // the one before it, which has ended.
    holder = Runs(pid) ? pid : 0;
  }
  ::close(descriptor);
  return holder;
}

}  // namespace host
