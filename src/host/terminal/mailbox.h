#pragma once
// Mailbox names shared by the running copies of one user. A name is an
// abstract Unix socket carrying the user's id: binding it is atomic, and the
// kernel drops it when its process ends, however it ends.

#include <string>

namespace host::terminal {

class Mailbox {
 public:
  Mailbox() = default;
  Mailbox(const Mailbox&) = delete;
  Mailbox& operator=(const Mailbox&) = delete;
  ~Mailbox();

  // Whether a running process of this user holds the name.
  static bool Held(const std::string& name);

  // Gives this mailbox the name (dropping any earlier one); false when
  // another process holds it.
  bool Take(const std::string& name);

 private:
  int socket_ = -1;
};

}  // namespace host::terminal
