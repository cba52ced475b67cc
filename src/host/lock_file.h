#pragma once
// A lock file held with flock for as long as its owner lives: taking it is one
// atomic step, and the kernel releases it when its process ends, however it
// ends. The file is never removed: a copy that removed a held file would let
// the next take a new one beside it. The holder writes its pid into the file
// so that a copy it refuses can say who holds it.

#include <filesystem>
#include <optional>

namespace host {

class LockFile {
 public:
  enum class Outcome {
    kTaken,
    kHeldByAnother,
    kNoLockFile,  // the file can neither be made nor opened
  };

  LockFile() = default;
  LockFile(const LockFile&) = delete;
  LockFile& operator=(const LockFile&) = delete;
  ~LockFile();

  // Takes the lock on `file`, made when missing; an existing file that may
  // only be read is locked all the same (it then keeps its old pid). Drops
  // any lock held before. A LockHolder looking meanwhile is waited out (a
  // few milliseconds at most); a holder refuses at once.
  Outcome Take(const std::filesystem::path& file);
  void Release();
  bool held() const { return descriptor_ >= 0; }
  // The errno of the last Take that gave kNoLockFile.
  int error() const { return error_; }

 private:
  int descriptor_ = -1;
  int error_ = 0;
};

// The pid written by the process that holds the lock on `file`; 0 when the
// file names no process that runs (a holder that could not write its pid
// leaves the stale one of an earlier holder); nothing when nobody holds it,
// there is no such file or it cannot be opened. Makes no file and takes no
// lock that outlasts the call.
std::optional<long> LockHolder(const std::filesystem::path& file);

}  // namespace host
