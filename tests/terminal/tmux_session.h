#pragma once
// The real program in a real terminal: a private tmux server with one 80x25
// session, keys sent to it and its screen read back. Every terminal test uses it.

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace terminal_test {

struct CommandResult {
  int status;
  std::string output;
};

// Runs argv[0] with the arguments, no shell involved, and returns its exit
// status and (when asked) its standard output.
CommandResult RunCommand(const std::vector<std::string>& argv, bool captureOutput = true);

class TmuxSession {
 public:
  struct Options {
    std::filesystem::path workDir = std::filesystem::temp_directory_path();
    std::vector<std::string> arguments;           // after the program's name
    std::map<std::string, std::string> environment;  // added to PATH, HOME, TERM and LANG
    std::string fakeTime;  // "2026-12-22 10:00:00": run under faketime with that date
    std::string program = HRSLAT_BINARY;
    int columns = 80;
    int rows = 25;
  };

  explicit TmuxSession(const Options& options);
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;
  ~TmuxSession();

  // Key names as tmux knows them: "Enter", "Tab", "BTab", "Escape", "F9", "Up", "C-u".
  void Press(const std::string& key);
  // Text typed as it stands.
  void Type(const std::string& text);
  // Raw bytes written to the program's input (mouse sequences).
  void SendBytes(const std::string& bytes);

  std::string Screen() const;
  // Polls the screen until it holds `text`; false at the deadline.
  bool WaitFor(const std::string& text,
               std::chrono::milliseconds deadline = std::chrono::seconds(10)) const;
  // Polls until the screen no longer holds `text`.
  bool WaitForGone(const std::string& text,
                   std::chrono::milliseconds deadline = std::chrono::seconds(10)) const;
  // Waits for the program to end; its exit status, or -1 at the deadline.
  int WaitForExit(std::chrono::milliseconds deadline = std::chrono::seconds(10)) const;

 private:
  CommandResult Tmux(std::vector<std::string> arguments, bool captureOutput = true) const;

  std::string socket_;
};

}  // namespace terminal_test
