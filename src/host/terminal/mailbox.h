#pragma once
// Mailbox names shared by the running copies of one user. A name is a lock
// file in the user's runtime directory held with flock: taking it is one
// atomic step, only the user can make files there, and the kernel releases it
// when its process ends, however it ends.

#include <filesystem>
#include <string>

namespace host::terminal {

class Mailbox {
 public:
  Mailbox() = default;
  Mailbox(const Mailbox&) = delete;
  Mailbox& operator=(const Mailbox&) = delete;
  ~Mailbox();

  // Gives this mailbox the name (dropping any earlier one); false when
  // another mailbox holds it. Ends the program with a report when there is no
  // private place for the name (see LockDirectory).
  bool Take(const std::string& name);

 private:
  void Drop();

  std::string name_;
  int lock_ = -1;
};

// Where the names live: $XDG_RUNTIME_DIR, or where that is not set the
// user's own /tmp/hrslat-<uid>, made private (0700) when missing.
std::filesystem::path LockDirectory();

// Makes `dir` (0700) when missing and checks that it is a directory the user
// owns and nobody else may write to, or else ends the program with a report:
// a directory made first by another user must not decide whether the program
// runs.
void RequirePrivateDirectory(const std::filesystem::path& dir);

}  // namespace host::terminal
