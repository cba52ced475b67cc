#pragma once
// Mailbox names shared by the running copies of one user. A name that is
// looked up is a lock file in the user's runtime directory (see
// host/running_copies.h): only the user can make files there, and looking the
// name up takes it in the same step when it is free. A name given without a
// look-up (a refused copy names itself so that it is not the running one) is
// this copy's alone and makes no file.

#include <string>
#include <utility>

#include "host/environment.h"
#include "host/lock_file.h"

namespace host::terminal {

class Mailbox {
 public:
  // The names live where `environment` says (host/running_copies.h).
  explicit Mailbox(Environment environment) : environment_(std::move(environment)) {}

  // Gives this mailbox the name through its lock file, dropping any earlier
  // name; false when another copy holds it. Ends the program with a report
  // when there is no private place for the name or the file cannot be made.
  bool Take(const std::string& name);

  // Gives this mailbox the name: the lock already held under it is kept;
  // any other name drops the lock and stays within this copy.
  void Name(const std::string& name);

 private:
  Environment environment_;
  std::string name_;
  LockFile lock_;
};

}  // namespace host::terminal
