#include "host/printer.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include "host/descriptor.h"
#include "host/failure.h"

extern char** environ;

namespace host {

namespace {

constexpr const char* kDevices[] = {"/dev/usb/lp0", "/dev/lp0"};

// A busy printer takes a piece later; one that stays busy this long is offline.
constexpr std::chrono::milliseconds kBusyPause{50};
constexpr int kBusyPauses = 600;

[[noreturn]] void RaisePrinterFault(int error) {
  throw Failure(error == ENOSPC ? kOutOfPaper : kDeviceFault);
}

std::optional<std::string> FindOnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  if (path == nullptr) return std::nullopt;
  std::string_view rest = path;
  for (;;) {
    std::size_t colon = rest.find(':');
    std::string dir(rest.substr(0, colon));
    std::string candidate = (dir.empty() ? "." : dir) + "/" + program;
    struct stat info {};
    if (::stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
        ::access(candidate.c_str(), X_OK) == 0) {
      return candidate;
    }
    if (colon == std::string_view::npos) return std::nullopt;
    rest.remove_prefix(colon + 1);
  }
}

// The print queue. lp says whether it took the job only when it ends, so the
// job is handed over whole; a refused job is offered again whole.
class QueuePrinter : public Printer {
 public:
  explicit QueuePrinter(std::string lp) : lp_(std::move(lp)) {}

  void Send(std::string_view piece) override { job_ += piece; }

  void Finish() override {
    if (!Submit()) throw Failure(kDeviceFault, "lp");
    job_.clear();
  }

 private:
  bool Submit() const {
    int job = ::memfd_create("hourslate-page", MFD_CLOEXEC);
    if (job < 0) return false;
    bool taken = WriteAll(job, job_) && ::lseek(job, 0, SEEK_SET) == 0 && RunLp(job);
    ::close(job);
    return taken;
  }

  // Runs "lp -o raw" with the job as its standard input and its chatter sent
  // to /dev/null, away from the screen; true when lp took the job.
  bool RunLp(int job) const {
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) return false;
    posix_spawn_file_actions_adddup2(&actions, job, STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    char name[] = "lp";
    char option[] = "-o";
    char raw[] = "raw";
    char* argv[] = {name, option, raw, nullptr};
    pid_t child = 0;
    int spawned = posix_spawn(&child, lp_.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return false;
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
      if (errno != EINTR) return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }

  std::string lp_;
  std::string job_;
};

// The printer device itself. Opened without blocking, so an offline printer
// is reported instead of holding the program; the driver reports paper out
// as ENOSPC.
class DevicePrinter : public Printer {
 public:
  explicit DevicePrinter(Clock& clock) : clock_(clock) {}
  DevicePrinter(const DevicePrinter&) = delete;
  DevicePrinter& operator=(const DevicePrinter&) = delete;
  ~DevicePrinter() override { Close(); }

  void Send(std::string_view piece) override {
    if (device_ < 0) Open();
    int pauses = 0;
    auto waitForPrinter = [&] {
      if (++pauses > kBusyPauses) return false;
      clock_.Pause(kBusyPause);
      return true;
    };
    if (!WriteAll(device_, piece, waitForPrinter)) {
      int error = errno;
      Close();
      RaisePrinterFault(error);
    }
  }

  void Finish() override { Close(); }

 private:
  void Open() {
    for (const char* device : kDevices) {
      device_ = ::open(device, O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
      if (device_ >= 0) return;
      if (errno != ENOENT) RaisePrinterFault(errno);
    }
    RaisePrinterFault(ENOENT);
  }

  void Close() {
    if (device_ >= 0) ::close(device_);
    device_ = -1;
  }

  Clock& clock_;
  int device_ = -1;
};

}  // namespace

std::unique_ptr<Printer> FirstParallelPrinter(Clock& clock) {
  if (std::optional<std::string> lp = FindOnPath("lp")) return std::make_unique<QueuePrinter>(*lp);
  return std::make_unique<DevicePrinter>(clock);
}

}  // namespace host
