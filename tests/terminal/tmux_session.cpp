#include "terminal/tmux_session.h"

#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace terminal_test {

namespace {

constexpr std::chrono::milliseconds kPollInterval{20};

std::string UniqueSocketName() {
  static std::atomic<int> counter{0};
  return "hrslat-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
}

template <typename Condition>
bool PollUntil(Condition condition, std::chrono::milliseconds deadline) {
  auto end = std::chrono::steady_clock::now() + deadline;
  for (;;) {
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(kPollInterval);
  }
}

}  // namespace

CommandResult RunCommand(const std::vector<std::string>& argv, bool captureOutput) {
  int out[2];
  if (pipe(out) != 0) throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // A command that starts a server leaves it holding its output, so such a
  // command's output goes nowhere rather than into a pipe that never closes.
  if (captureOutput) {
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  }
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, out[1]);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  std::string output;
  char buffer[4096];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) output.append(buffer, static_cast<std::size_t>(n));
  close(out[0]);
  if (spawned != 0) return {-1, ""};
  int status = 0;
  waitpid(pid, &status, 0);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

TmuxSession::TmuxSession(const Options& options) : socket_(UniqueSocketName()) {
  std::vector<std::string> command{"start-server", ";", "set-option", "-g", "remain-on-exit", "on", ";",
                                   "new-session", "-d", "-x", std::to_string(options.columns), "-y",
                                   std::to_string(options.rows), "-c", options.workDir.string(),
                                   "env", "-i", "PATH=" + std::string(std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin"),
                                   "HOME=" + options.workDir.string(), "TERM=xterm-256color", "LANG=C.UTF-8"};
  for (const auto& [name, value] : options.environment) command.push_back(name + "=" + value);
  if (!options.fakeTime.empty()) {
    command.push_back("faketime");
    command.push_back(options.fakeTime);
  }
  command.push_back(options.program);
  for (const std::string& argument : options.arguments) command.push_back(argument);
  if (Tmux(command, false).status != 0) throw std::runtime_error("tmux did not start");
}

TmuxSession::~TmuxSession() { Tmux({"kill-server"}); }

CommandResult TmuxSession::Tmux(std::vector<std::string> arguments, bool captureOutput) const {
  arguments.insert(arguments.begin(), {"tmux", "-u", "-L", socket_, "-f", "/dev/null"});
  return RunCommand(arguments, captureOutput);
}

void TmuxSession::Press(const std::string& key) { Tmux({"send-keys", "-t", "0", key}); }

void TmuxSession::Type(const std::string& text) { Tmux({"send-keys", "-t", "0", "-l", text}); }

void TmuxSession::SendBytes(const std::string& bytes) {
  std::vector<std::string> command{"send-keys", "-t", "0", "-H"};
  const char* digits = "0123456789abcdef";
  for (unsigned char byte : bytes) command.push_back({digits[byte >> 4], digits[byte & 15]});
  Tmux(command);
}

std::string TmuxSession::Screen() const { return Tmux({"capture-pane", "-p", "-t", "0"}).output; }

bool TmuxSession::WaitFor(const std::string& text, std::chrono::milliseconds deadline) const {
  return PollUntil([&] { return Screen().find(text) != std::string::npos; }, deadline);
}

bool TmuxSession::WaitForGone(const std::string& text, std::chrono::milliseconds deadline) const {
  return PollUntil([&] { return Screen().find(text) == std::string::npos; }, deadline);
}

int TmuxSession::WaitForExit(std::chrono::milliseconds deadline) const {
  std::string state;
  bool dead = PollUntil(
      [&] {
        state = Tmux({"display-message", "-p", "-t", "0", "#{pane_dead} #{pane_dead_status}"}).output;
        return state.rfind("1 ", 0) == 0;
      },
      deadline);
  return dead ? std::atoi(state.c_str() + 2) : -1;
}

}  // namespace terminal_test
