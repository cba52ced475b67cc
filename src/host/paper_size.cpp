#include "host/paper_size.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>

extern char** environ;

namespace host {

namespace {

constexpr std::size_t kMostOutput = 256;

// What "paperconf -s" writes to its standard output, if it runs and succeeds.
std::optional<std::string> RunPaperconf() {
  int pipeEnds[2];
  if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  if (posix_spawn_file_actions_init(&actions) != 0) {
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    return std::nullopt;
  }
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  char name[] = "paperconf";
  char size[] = "-s";
  char* argv[] = {name, size, nullptr};
  pid_t child = 0;
  const int spawned = posix_spawnp(&child, name, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeEnds[1]);
  std::string output;
  if (spawned == 0) {
    char buffer[kMostOutput];
    for (;;) {
      ssize_t n = ::read(pipeEnds[0], buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      if (output.size() < kMostOutput) output.append(buffer, static_cast<std::size_t>(n));
    }
  }
  ::close(pipeEnds[0]);
  if (spawned != 0) return std::nullopt;
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return std::nullopt;
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return output;
}

// "width height" and a line end; read without the locale, which may want a
// decimal comma.
std::optional<PaperSize> ParseSize(std::string_view text) {
  PaperSize size{};
  const char* at = text.data();
  const char* end = text.data() + text.size();
  auto [afterWidth, widthError] = std::from_chars(at, end, size.width);
  if (widthError != std::errc() || afterWidth == end || *afterWidth != ' ') return std::nullopt;
  auto [afterHeight, heightError] = std::from_chars(afterWidth + 1, end, size.height);
  if (heightError != std::errc() || std::string_view(afterHeight, end) != "\n") return std::nullopt;
  if (!(size.width > 0 && size.height > 0)) return std::nullopt;
  return size;
}

}  // namespace

PaperSize PreferredPaperSize() {
  std::optional<std::string> output = RunPaperconf();
  if (!output) return kLetter;
  return ParseSize(*output).value_or(kLetter);
}

}  // namespace host
