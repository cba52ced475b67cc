/*
 * Makes chosen system calls fail on demand by defining readdir, fsync, fdatasync, rename and one
 * spawn call in place of the C library's. An InjectedFault arms one global Arming for as long as
 * it lives; the matching function asks that Arming whether to fail and otherwise hands the call on
 * to the real one.
 */
#include "support/injected_fault.h"

#include <dirent.h>
#include <dlfcn.h>
#include <spawn.h>
#include <sys/stat.h>

#include <cerrno>

namespace testing_support {

namespace {

struct Arming {
  bool armed = false;
  int passingCalls = 0;
  bool struck = false;

  // Whether this call is to fail.
  bool Strikes() {
    if (!armed) return false;
    // With passingCalls at 2, two calls go through and the third fails, as does each later one
    // while armed, since the count stays at 0.
    if (passingCalls > 0) {
      --passingCalls;
      return false;
    }
    struck = true;
    return true;
  }
};

Arming readDirectory;
Arming syncDirectory;
Arming syncFile;
Arming renaming;
Arming spawnActions;

Arming& ArmingOf(Fault fault) {
  switch (fault) {
    case Fault::kReadDirectory:
      return readDirectory;
    case Fault::kSyncDirectory:
      return syncDirectory;
    case Fault::kSyncFile:
      return syncFile;
    case Fault::kRename:
      return renaming;
    case Fault::kSpawnActions:
      break;
  }
  return spawnActions;
}

template <typename Function>
Function Real(const char* name) {
  // RTLD_NEXT looks past the definitions below; a plain call by name would come straight back to
  // them.
  return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

InjectedFault::InjectedFault(Fault fault, int passingCalls) : fault_(fault) {
  ArmingOf(fault) = Arming{true, passingCalls, false};
}

InjectedFault::~InjectedFault() { ArmingOf(fault_) = Arming{}; }

bool InjectedFault::Struck() const { return ArmingOf(fault_).struck; }

}  // namespace testing_support

extern "C" dirent* readdir(DIR* dir) {
  static const auto real = testing_support::Real<dirent* (*)(DIR*)>("readdir");
  if (testing_support::readDirectory.Strikes()) {
    errno = EIO;
    return nullptr;
  }
  return real(dir);
}

extern "C" int fsync(int fd) {
  static const auto real = testing_support::Real<int (*)(int)>("fsync");
  struct stat info {};
  // The directory test comes first, so that syncing an ordinary file does not use up a passing
  // call.
  if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode) &&
      testing_support::syncDirectory.Strikes()) {
    errno = EIO;
    return -1;
  }
  return real(fd);
}

extern "C" int fdatasync(int fd) {
  static const auto real = testing_support::Real<int (*)(int)>("fdatasync");
  if (testing_support::syncFile.Strikes()) {
    errno = EIO;
    return -1;
  }
  return real(fd);
}

extern "C" int rename(const char* from, const char* to) {
  static const auto real = testing_support::Real<int (*)(const char*, const char*)>("rename");
  if (testing_support::renaming.Strikes()) {
    errno = EIO;
    return -1;
  }
  return real(from, to);
}

extern "C" int posix_spawn_file_actions_adddup2(posix_spawn_file_actions_t* actions, int fd,
                                                int newFd) {
  static const auto real = testing_support::Real<int (*)(posix_spawn_file_actions_t*, int, int)>(
      "posix_spawn_file_actions_adddup2");
  // This call reports failure by its return value, not through errno.
  if (testing_support::spawnActions.Strikes()) return ENOMEM;
  return real(actions, fd, newFd);
}
