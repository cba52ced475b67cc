#include "host/terminal/mailbox.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/failure.h"

namespace host::terminal {

namespace {

[[noreturn]] void EndWithReport(const std::string& problem) {
  throw ProgramEnd{1, "HourSlate cannot run: " + problem + "\n"};
}

std::string OctalMode(mode_t mode) {
  char text[8];
  std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
  return text;
}

}  // namespace

std::filesystem::path LockDirectory() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime != nullptr && runtime[0] == '/') return runtime;
  std::filesystem::path fallback = "/tmp/hrslat-" + std::to_string(::getuid());
  RequirePrivateDirectory(fallback);
  return fallback;
}

void RequirePrivateDirectory(const std::filesystem::path& dir) {
  if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
    EndWithReport("cannot make the directory " + dir.string() + ": " + std::strerror(errno));
  }
  struct stat info {};
  if (::lstat(dir.c_str(), &info) != 0) {
    EndWithReport("cannot look at the directory " + dir.string() + ": " + std::strerror(errno));
  }
  if (!S_ISDIR(info.st_mode)) {
    EndWithReport(dir.string() + " is not a directory; remove it or set XDG_RUNTIME_DIR");
  }
  if (info.st_uid != ::getuid()) {
    EndWithReport(dir.string() + " belongs to another user (uid " + std::to_string(info.st_uid) +
                  "); remove it or set XDG_RUNTIME_DIR");
  }
  if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
    EndWithReport(dir.string() + " may be written by others (mode " + OctalMode(info.st_mode) +
                  "); make it private with chmod 700 or set XDG_RUNTIME_DIR");
  }
}

Mailbox::~Mailbox() { Drop(); }

void Mailbox::Drop() {
  if (lock_ >= 0) ::close(lock_);
  lock_ = -1;
  name_.clear();
}

bool Mailbox::Take(const std::string& name) {
  if (lock_ >= 0 && name_ == name) return true;
  const std::filesystem::path file = LockDirectory() / ("hourslate-" + name + ".lock");
  int lock = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (lock < 0) {
    EndWithReport("cannot open the lock file " + file.string() + ": " + std::strerror(errno));
  }
  if (::flock(lock, LOCK_EX | LOCK_NB) != 0) {
    ::close(lock);
    return false;
  }
  Drop();
  lock_ = lock;
  name_ = name;
  return true;
}

}  // namespace host::terminal
