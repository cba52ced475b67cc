/*
 * Finds a program in a path list, and runs one with its output and errors caught in pipes.
 * RunChild opens both pipes, lists what the child gets as its standard streams, spawns it, then
 * closes its own copies of the writing ends. One loop then checks for an end signal, the deadline
 * and the caller's wish to stop, sleeps in poll, reads what has come and asks whether the child
 * has ended. Each return from that loop, and the end on a signal, comes after the child is reaped.
 */
#include "host/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string_view>

#include "host/descriptor.h"
#include "host/end_signals.h"

extern char** environ;

namespace host {

namespace {

constexpr std::size_t kTextLimit = 4096;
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
    // The copy made in the child does not carry the close-on-exec mark of the pipe end, so it
    // outlives the exec while the original closes.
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

// The program ignores SIGXFSZ for its own writes; a child (the print queue's
// lp) gets the disposition it would have had without it.
class SpawnAttributes {
 public:
  SpawnAttributes() {
    sigset_t defaults;
    ready_ = posix_spawnattr_init(&attributes_) == 0;
    // The set of signals takes effect through the flag alone; a step that fails leaves ready_
    // false, and RunChild then spawns nothing.
    ready_ = ready_ && sigemptyset(&defaults) == 0 && sigaddset(&defaults, SIGXFSZ) == 0 &&
             posix_spawnattr_setsigdefault(&attributes_, &defaults) == 0 &&
             posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGDEF) == 0;
  }
  SpawnAttributes(const SpawnAttributes&) = delete;
  SpawnAttributes& operator=(const SpawnAttributes&) = delete;
  ~SpawnAttributes() { posix_spawnattr_destroy(&attributes_); }
  bool ready() const { return ready_; }
  const posix_spawnattr_t* get() const { return &attributes_; }

 private:
  posix_spawnattr_t attributes_{};
  bool ready_ = false;
};

void Reap(pid_t child, int& status) {
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
}

// SIGKILL cannot be caught, and the wait after it keeps the ended child from staying behind as a
// zombie.
void Stop(pid_t child) {
  ::kill(child, SIGKILL);
  int status = 0;
  Reap(child, status);
}

// One of the child's output streams, read as it comes, up to a limit.
struct Collected {
  Descriptor read;
  Descriptor write;
  std::string text;

  bool Open() {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) return false;
    read = Descriptor(ends[0]);
    write = Descriptor(ends[1]);
    // Only this side never waits; the child writes as it would to any pipe.
    return ::fcntl(read.get(), F_SETFL, O_NONBLOCK) == 0;
  }
  // The child holds the writing end now; the stream ends when it closes it.
  void SpawnedWith() { ::close(write.release()); }
  int Polled() const { return read.get(); }
  // Reads what is there; false once nothing more is.
  bool TakeIfReady(short events) {
    if (read.get() < 0 || (events & (POLLIN | POLLHUP | POLLERR)) == 0) return false;
    char buffer[512];
    const ssize_t n = ::read(read.get(), buffer, sizeof buffer);
    if (n > 0) {
      // Past the limit the bytes are still read but dropped, so a talkative child does not block
      // on a full pipe.
      if (text.size() < kTextLimit) text.append(buffer, static_cast<std::size_t>(n));
      return true;
    }
    // End of stream or a real error closes the end and leaves -1, which poll skips; after an
    // interrupt or on an empty pipe it stays open for the next round.
    if (n == 0 || (errno != EINTR && errno != EAGAIN)) ::close(read.release());
    return false;
  }
};

std::string FirstLine(const std::string& text) {
  std::string line = text.substr(0, text.find('\n'));
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

}  // namespace

std::optional<std::string> FindOnPath(const std::string& program, const std::string& path) {
  if (path.empty()) return std::nullopt;
  std::string_view rest = path;
  for (;;) {
    const std::size_t colon = rest.find(':');
    // An empty entry means the current directory: "/bin::/opt" with lp tries /bin/lp, ./lp, then
    // /opt/lp.
    const std::string dir(rest.substr(0, colon));
    const std::string candidate = (dir.empty() ? "." : dir) + "/" + program;
    struct stat info {};
    if (::stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
        ::access(candidate.c_str(), X_OK) == 0) {
      return candidate;
    }
    if (colon == std::string_view::npos) return std::nullopt;
    rest.remove_prefix(colon + 1);
  }
}

ChildOutcome RunChild(const std::string& path, const std::vector<std::string>& arguments, int input,
                      std::chrono::milliseconds deadline, const std::function<bool()>& stopWanted) {
  ChildOutcome outcome;
  Collected output;
  Collected errors;
  // A failure before the child runs gives back an outcome with every flag false and no text.
  if (!output.Open() || !errors.Open()) return outcome;
  SpawnActions actions;
  if (!actions.Dup(input, STDIN_FILENO) || !actions.Dup(output.write.get(), STDOUT_FILENO) ||
      !actions.Dup(errors.write.get(), STDERR_FILENO)) {
    return outcome;
  }
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  SpawnAttributes attributes;
  pid_t child = 0;
  if (!attributes.ready() || posix_spawn(&child, path.c_str(), actions.get(), attributes.get(),
                                         argv.data(), environ) != 0) {
    return outcome;
  }
  // With a copy of the writing end left open here, the read would not see the end of the stream.
  output.SpawnedWith();
  errors.SpawnedWith();
  Descriptor exited(static_cast<int>(::syscall(SYS_pidfd_open, child, 0)));

  const auto end = std::chrono::steady_clock::now() + deadline;
  for (;;) {
    if (EndSignal() != 0) {
      Stop(child);
      EndOnSignal();
    }
    // The cast cuts off fractions, so 0.6 ms left counts as 0 and ends the run; poll below thus
    // gets at least 1 ms and never a negative, endless timeout.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        end - std::chrono::steady_clock::now());
    if (left.count() <= 0 || (stopWanted && stopWanted())) {
      Stop(child);
      (left.count() <= 0 ? outcome.timedOut : outcome.stopped) = true;
      outcome.firstErrorLine = FirstLine(errors.text);
      return outcome;
    }
    // Without a process descriptor (an old kernel), or with a caller to ask,
    // the wait is sliced.
    pollfd wait[4] = {{exited.get(), POLLIN, 0},
                      {output.Polled(), POLLIN, 0},
                      {errors.Polled(), POLLIN, 0},
                      {EndSignalDescriptor(), POLLIN, 0}};
    // With 3000 ms left and a caller to ask, poll waits at most 50 ms; with 20 left, 20. Otherwise
    // it may sleep the whole rest, woken by the child's end, its output or an end signal.
    const auto slice = exited.get() < 0 || stopWanted ? std::min(left, kPollSlice) : left;
    ::poll(wait, 4, static_cast<int>(slice.count()));
    output.TakeIfReady(wait[1].revents);
    errors.TakeIfReady(wait[2].revents);
    int status = 0;
    if (::waitpid(child, &status, WNOHANG) == child) {
      // What the child wrote just before it ended is still in the pipes.
      while (output.TakeIfReady(POLLIN)) {
      }
      // The reading ends do not block, so an empty pipe ends the loop even where a grandchild
      // still holds the writing end.
      while (errors.TakeIfReady(POLLIN)) {
      }
      outcome.succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
      outcome.output = std::move(output.text);
      outcome.firstErrorLine = FirstLine(errors.text);
      return outcome;
    }
  }
}

}  // namespace host
