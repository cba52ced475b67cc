#pragma once
// Failures of the system that a test cannot stage for real. The test
// program's own readdir, fsync, fdatasync, rename and
// posix_spawn_file_actions_adddup2 stand in front of the C library's (the
// program's code reaches them through it) and fail while a fault is armed.

namespace testing_support {

enum class Fault {
  kReadDirectory,  // readdir fails with EIO
  kSyncDirectory,  // fsync of a directory fails with EIO
  kSyncFile,       // fdatasync fails with EIO
  kRename,         // rename fails with EIO
  kSpawnActions,   // posix_spawn_file_actions_adddup2 fails with ENOMEM
};

// Arms the fault for its lifetime, after `passingCalls` calls that still work.
class InjectedFault {
 public:
  explicit InjectedFault(Fault fault, int passingCalls = 0);
  InjectedFault(const InjectedFault&) = delete;
  InjectedFault& operator=(const InjectedFault&) = delete;
  ~InjectedFault();

  // Whether a call failed because of it.
  bool Struck() const;

 private:
  Fault fault_;
};

}  // namespace testing_support
