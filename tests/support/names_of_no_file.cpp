/*
 * Makes four directory entries through the file system library and system calls, stopping with an
 * exception at the first failure, and pairs each name with its expected kind.
 */
#include "support/names_of_no_file.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

namespace testing_support {

namespace {

void Check(bool done, const char* what) {
  if (!done) throw std::runtime_error(std::string(what) + ": " + std::strerror(errno));
}

}  // namespace

// The directory must exist and hold none of these names: a second call in it throws at mkfifo.
std::vector<NameOfNoFile> MakeNamesOfNoFile(const std::filesystem::path& dir) {
  std::filesystem::create_directory(dir / "folder.SAV");
  Check(::mkfifo((dir / "pipe.SAV").c_str(), 0600) == 0, "mkfifo");
  std::filesystem::create_symlink("/dev/zero", dir / "zero.SAV");
  const std::string socketPath = (dir / "socket.SAV").string();
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // Strictly shorter, to leave room for the terminating null copied below: 107 characters fit
  // Linux's 108-byte array.
  Check(socketPath.size() < sizeof address.sun_path, "socket name");
  std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
  const int bound = ::socket(AF_UNIX, SOCK_STREAM, 0);
  Check(bound >= 0, "socket");
  // Binding creates the name on disk; the result is kept so the descriptor is closed before a
  // failure throws.
  const bool named =
      ::bind(bound, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  ::close(bound);  // the socket's name stays
  Check(named, "bind");
  return {{"folder.SAV", "a directory"},
          {"pipe.SAV", "a FIFO"},
          {"zero.SAV", "a device"},
          {"socket.SAV", "a socket"}};
}

}  // namespace testing_support
