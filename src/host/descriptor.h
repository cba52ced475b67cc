#pragma once
// A file descriptor closed with its owner, and the one loop that writes a
// whole buffer to one.

#include <functional>
#include <string_view>
#include <utility>

namespace host {

class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  Descriptor(Descriptor&& other) noexcept : fd_(other.release()) {}
  Descriptor& operator=(Descriptor&& other) noexcept;
  ~Descriptor();
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

// Writes all of `bytes`, going on after interrupted writes. A descriptor that
// would block asks `waitWhileBusy` whether to try again (none: it fails).
// False with errno set on failure.
bool WriteAll(int fd, std::string_view bytes, const std::function<bool()>& waitWhileBusy = {});

}  // namespace host
