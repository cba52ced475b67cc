#include "host/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "host/descriptor.h"
#include "host/end_signals.h"

extern char** environ;

namespace host {

namespace {

constexpr std::size_t kErrorTextLimit = 4096;
constexpr std::chrono::milliseconds kPollSlice{50};

class SpawnActions {
 public:
  SpawnActions() { ready_ = posix_spawn_file_actions_init(&actions_) == 0; }
  SpawnActions(const SpawnActions&) = delete;
  SpawnActions& operator=(const SpawnActions&) = delete;
  ~SpawnActions() {
    if (ready_) posix_spawn_file_actions_destroy(&actions_);
  }
  // Each step must take, or the child could inherit the terminal.
  bool Dup(int fd, int to) {
    return ready_ && posix_spawn_file_actions_adddup2(&actions_, fd, to) == 0;
  }
  bool Open(int to, const char* path, int flags) {
    return ready_ && posix_spawn_file_actions_addopen(&actions_, to, path, flags, 0) == 0;
  }
  const posix_spawn_file_actions_t* get() const { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_{};
  bool ready_ = false;
};

void Reap(pid_t child, int& status) {
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
}

void Stop(pid_t child) {
  ::kill(child, SIGKILL);
  int status = 0;
  Reap(child, status);
}

std::string FirstLine(const std::string& text) {
  std::string line = text.substr(0, text.find('\n'));
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

}  // namespace

ChildOutcome RunChild(const std::string& path, const std::vector<std::string>& arguments, int input,
                      std::chrono::milliseconds deadline) {
  ChildOutcome outcome;
  int errorPipe[2];
  if (::pipe2(errorPipe, O_CLOEXEC) != 0) return outcome;
  Descriptor errorRead(errorPipe[0]);
  Descriptor errorWrite(errorPipe[1]);
  SpawnActions actions;
  if (!actions.Dup(input, STDIN_FILENO) || !actions.Open(STDOUT_FILENO, "/dev/null", O_WRONLY) ||
      !actions.Dup(errorWrite.get(), STDERR_FILENO)) {
    return outcome;
  }
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t child = 0;
  if (posix_spawn(&child, path.c_str(), actions.get(), nullptr, argv.data(), environ) != 0) {
    return outcome;
  }
  ::close(errorWrite.release());
  Descriptor exited(static_cast<int>(::syscall(SYS_pidfd_open, child, 0)));

  std::string errorText;
  bool errorOpen = true;
  const auto end = std::chrono::steady_clock::now() + deadline;
  for (;;) {
    if (EndSignal() != 0) {
      Stop(child);
      EndOnSignal();
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        end - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      Stop(child);
      outcome.timedOut = true;
      outcome.firstErrorLine = FirstLine(errorText);
      return outcome;
    }
    // Without a process descriptor (an old kernel), the wait is sliced.
    pollfd wait[3] = {{exited.get(), POLLIN, 0},
                      {errorOpen ? errorRead.get() : -1, POLLIN, 0},
                      {EndSignalDescriptor(), POLLIN, 0}};
    const auto slice = exited.get() < 0 ? std::min(left, kPollSlice) : left;
    ::poll(wait, 3, static_cast<int>(slice.count()));
    if ((wait[1].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
      char buffer[512];
      const ssize_t n = ::read(errorRead.get(), buffer, sizeof buffer);
      if (n > 0 && errorText.size() < kErrorTextLimit) errorText.append(buffer, std::size_t(n));
      if (n == 0 || (n < 0 && errno != EINTR)) errorOpen = false;
    }
    int status = 0;
    const pid_t done = ::waitpid(child, &status, WNOHANG);
    if (done == child) {
      outcome.succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
      outcome.firstErrorLine = FirstLine(errorText);
      return outcome;
    }
  }
}

}  // namespace host
