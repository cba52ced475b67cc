#include "host/terminal/mailbox.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace host::terminal {

namespace {

struct Address {
  sockaddr_un socket{};
  socklen_t length = 0;
};

Address AddressOf(const std::string& name) {
  Address address;
  address.socket.sun_family = AF_UNIX;
  // The leading NUL makes the name abstract: no file, gone with its process.
  std::string path = std::string(1, '\0') + "HourSlate/" + std::to_string(::getuid()) + "/" + name;
  std::size_t size = std::min(path.size(), sizeof address.socket.sun_path);
  std::memcpy(address.socket.sun_path, path.data(), size);
  address.length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + size);
  return address;
}

int NewSocket() { return ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0); }

}  // namespace

Mailbox::~Mailbox() {
  if (socket_ >= 0) ::close(socket_);
}

bool Mailbox::Held(const std::string& name) {
  int probe = NewSocket();
  if (probe < 0) return false;
  Address address = AddressOf(name);
  bool held =
      ::connect(probe, reinterpret_cast<const sockaddr*>(&address.socket), address.length) == 0;
  ::close(probe);
  return held;
}

bool Mailbox::Take(const std::string& name) {
  int named = NewSocket();
  if (named < 0) return false;
  Address address = AddressOf(name);
  if (::bind(named, reinterpret_cast<const sockaddr*>(&address.socket), address.length) != 0) {
    ::close(named);
    return false;
  }
  if (socket_ >= 0) ::close(socket_);
  socket_ = named;
  return true;
}

}  // namespace host::terminal
