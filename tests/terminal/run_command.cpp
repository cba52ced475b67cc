/*
 * Runs a command to its end and collects what it wrote through one pipe. The parent reads until
 * the pipe closes and only then waits for the child, so output larger than the pipe's buffer
 * cannot block both sides.
 */
#include "terminal/run_command.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

namespace terminal_testing {

namespace {

// The pointers borrow from texts, which must outlive them; exec needs the closing null.
std::vector<char*> Pointers(const std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (const std::string& text : texts) pointers.push_back(const_cast<char*>(text.c_str()));
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

CommandResult RunCommand(const std::vector<std::string>& argv, const CommandOptions& options) {
  int out[2];
  if (::pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  std::vector<char*> args = Pointers(argv);
  std::optional<std::vector<char*>> environment;
  if (options.environment) environment = Pointers(*options.environment);
  const pid_t child = ::fork();
  if (child == 0) {
    const int output = options.captureOutput ? out[1] : ::open("/dev/null", O_WRONLY);
    ::dup2(output, STDOUT_FILENO);
    // Taken from the pipe itself, so errors are captured even when standard output goes to
    // /dev/null.
    if (options.captureErrors) ::dup2(out[1], STDERR_FILENO);
    if (environment) {
      ::execvpe(args[0], args.data(), environment->data());
    } else {
      ::execvp(args[0], args.data());
    }
    ::_exit(127);
  }
  ::close(out[1]);
  std::string output;
  char buffer[4096];
  for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;)
    output.append(buffer, static_cast<std::size_t>(n));
  ::close(out[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  // A command that could not be executed shows as 127, one ended by a signal as -1.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

}  // namespace terminal_testing
