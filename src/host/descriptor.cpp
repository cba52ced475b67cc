/*
 * Moving a descriptor goes through release(), which leaves -1 behind, so one owner at a time
 * closes it, while WriteAll only borrows its fd.
 */
#include "host/descriptor.h"

#include <unistd.h>

#include <cerrno>

namespace host {

Descriptor::~Descriptor() {
  if (fd_ >= 0) ::close(fd_);
}

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.release();
  }
  return *this;
}

bool WriteAll(int fd, std::string_view bytes, const std::function<bool()>& waitWhileBusy) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n >= 0) {
      // A short write is no failure: if 4 of 10 bytes go out, the loop retries with the other 6.
      bytes.remove_prefix(static_cast<std::size_t>(n));
      continue;
    }
    if (errno == EINTR) continue;
    if (errno != EAGAIN || !waitWhileBusy || !waitWhileBusy()) return false;
  }
  return true;
}

}  // namespace host
