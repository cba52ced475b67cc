#pragma once
// strace attached to a running program: to record the system calls it makes
// from a moment on, or to kill it with SIGKILL on entering one exact call of
// them. strace counts each system call's invocations on its own, from the
// attach, so a point of a recorded run is named by the call and its count.

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace terminal_testing {

struct SystemCall {
  std::string name;  // as strace spells it: "openat", "fdatasync"
  int invocation;    // 1 for the first call of this name since the attach
};

class SystemCallTracer {
 public:
  // Attaches to the process and returns once strace says it is attached;
  // `recording` receives every call, or the process is killed on entering
  // `killAt`.
  SystemCallTracer(int pid, const std::filesystem::path& recording);
  SystemCallTracer(int pid, const SystemCall& killAt);
  SystemCallTracer(const SystemCallTracer&) = delete;
  SystemCallTracer& operator=(const SystemCallTracer&) = delete;
  // Waits for strace to end (it ends with its process), and stops it when
  // it has not ended after a few seconds.
  ~SystemCallTracer();

  // Empty once attached; else what strace said.
  const std::string& error() const { return error_; }

 private:
  void Attach(int pid, const std::vector<std::string>& options);

  pid_t strace_ = -1;
  int messages_ = -1;  // strace's standard error
  std::string error_;
};

struct RecordedCall {
  SystemCall call;
  std::string line;  // as strace wrote it: "fsync(8) = 0"
};

// The calls of a recording, in order.
std::vector<RecordedCall> ReadRecording(const std::filesystem::path& recording);

}  // namespace terminal_testing
