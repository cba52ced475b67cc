/*
 * Attaches strace to a running process, either to record its system calls in a file or to kill it
 * at a chosen call, and reads such a recording back. Both constructors go through Attach, which
 * returns only once strace reports that it is attached, fails or stays silent for 10 seconds;
 * error_ is empty only after success. The destructor waits for strace, or makes it let go of the
 * process.
 */
#include "terminal/system_call_tracer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <fstream>
#include <map>
#include <thread>

namespace terminal_testing {

namespace {

using namespace std::chrono_literals;

// strace's own lines on standard error until it says it is attached; the
// whole text when it ends first or says nothing in time.
std::string UntilAttached(int messages) {
  std::string said;
  auto end = std::chrono::steady_clock::now() + 10s;
  while (said.find(" attached\n") == std::string::npos) {
    // The time left is worked out anew each round, so output arriving in pieces cannot stretch the
    // 10 seconds.
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        end - std::chrono::steady_clock::now());
    pollfd wait{messages, POLLIN, 0};
    if (left.count() <= 0 || ::poll(&wait, 1, static_cast<int>(left.count())) <= 0)
      return said.empty() ? "strace said nothing" : said;
    char buffer[512];
    ssize_t n = ::read(messages, buffer, sizeof buffer);
    if (n <= 0) return said.empty() ? "strace ended" : said;
    said.append(buffer, static_cast<std::size_t>(n));
  }
  return "";
}

bool EndedBy(pid_t child, std::chrono::steady_clock::time_point end) {
  for (;;) {
    int status = 0;
    pid_t got = ::waitpid(child, &status, WNOHANG);
    // A negative result means there is no such child left to wait for, which counts as ended.
    if (got == child || got < 0) return true;
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(5ms);
  }
}

}  // namespace

void SystemCallTracer::Attach(int pid, const std::vector<std::string>& options) {
  int pipeEnds[2];
  if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
    error_ = "pipe failed";
    return;
  }
  std::vector<std::string> argv = {"strace", "-p", std::to_string(pid)};
  argv.insert(argv.end(), options.begin(), options.end());
  strace_ = ::fork();
  if (strace_ == 0) {
    ::dup2(pipeEnds[1], STDERR_FILENO);
    std::vector<char*> args;
    for (std::string& arg : argv) args.push_back(arg.data());
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  ::close(pipeEnds[1]);
  // The read end stays open until the destructor; closed sooner, a later message from strace would
  // raise SIGPIPE in it.
  messages_ = pipeEnds[0];
  error_ = strace_ < 0 ? "fork failed" : UntilAttached(messages_);
}

SystemCallTracer::SystemCallTracer(int pid, const std::filesystem::path& recording) {
  Attach(pid, {"-o", recording.string()});
}

SystemCallTracer::SystemCallTracer(int pid, const SystemCall& killAt) {
  // For the name "rename" and invocation 2 this gives "inject=rename:signal=SIGKILL:when=2": the
  // second rename kills the process.
  Attach(pid,
         {"-o", "/dev/null", "-e",
          "inject=" + killAt.name + ":signal=SIGKILL:when=" + std::to_string(killAt.invocation)});
}

SystemCallTracer::~SystemCallTracer() {
  // strace ends by itself when the traced process does, so it gets 5 seconds before it is told to
  // stop.
  if (strace_ > 0 && !EndedBy(strace_, std::chrono::steady_clock::now() + 5s)) {
    // Detaches, leaving the process running.
    ::kill(strace_, SIGTERM);
    EndedBy(strace_, std::chrono::steady_clock::now() + 5s);
  }
  if (messages_ >= 0) ::close(messages_);
}

std::vector<RecordedCall> ReadRecording(const std::filesystem::path& recording) {
  std::ifstream in(recording);
  std::map<std::string, int> invocations;
  std::vector<RecordedCall> calls;
  for (std::string line; std::getline(in, line);) {
    // "name(arguments) = result"; strace's notes ("+++ exited", "--- SIGCHLD")
    // are no calls.
    std::size_t open = 0;
    while (open < line.size() &&
           (std::isalnum(static_cast<unsigned char>(line[open])) || line[open] == '_'))
      ++open;
    if (open == 0 || open == line.size() || line[open] != '(') continue;
    std::string name = line.substr(0, open);
    // Calls are numbered from 1 for each name: openat, write, write become openat 1, write 1,
    // write 2.
    calls.push_back({{name, ++invocations[name]}, line});
  }
  return calls;
}

}  // namespace terminal_testing
