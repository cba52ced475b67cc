#pragma once
// Programs under test in a real terminal: a tmux server of its own (its own
// socket, no user configuration), one 80x25 window per program started, keys
// sent in, the screen read back. Panes stay after their program ends, so what it
// printed last and its exit status can be read. The server is killed and the
// session's directory removed at the end.

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace terminal_testing {

using namespace std::chrono_literals;

class TmuxSession {
 public:
  TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;
  ~TmuxSession();

  // A fresh directory for the test's files; programs start in it.
  const std::filesystem::path& dir() const { return dir_; }

  // Runs argv (no shell) with exactly the environment given, a PATH, TERM,
  // LANG, HOME and XDG_RUNTIME_DIR of the harness first. Returns the window it runs in: 0 for
  // the first program, then 1, 2...
  int Start(const std::vector<std::string>& argv, const std::vector<std::string>& environment = {});

  // Keys by tmux name ("Escape", "Enter", "Tab", "BTab", "F9", "Up", "C-u");
  // printable text is sent literally by Type.
  void Keys(const std::vector<std::string>& keys, int window = 0);
  void Type(const std::string& text, int window = 0);
  // The bytes as a terminal's paste gives them, exactly, bad UTF-8 and all.
  void Paste(const std::string& bytes, int window = 0);
  enum class Button { kLeft, kRight };
  // A click on a screen cell (from 0), as an xterm mouse press and release.
  void Click(int row, int col, int window = 0, Button button = Button::kLeft);
  // A press of the left button whose release never comes (let go outside the
  // terminal's window).
  void PressOnly(int row, int col, int window = 0);
  void Resize(int cols, int rows, int window = 0);
  // Closes the window and its terminal, as when a terminal emulator's window
  // is closed; only its own process group gets the hang-up signal.
  void Close(int window = 0);

  // Polls the screen until it holds (or no longer holds) `text`; false when
  // the deadline passes first.
  bool WaitFor(const std::string& text, int window = 0, std::chrono::milliseconds deadline = 10s);
  bool WaitUntilGone(const std::string& text, int window = 0,
                     std::chrono::milliseconds deadline = 10s);
  // The screen's text, one line per row; with colours, the SGR sequences too
  // and every row to its end, so a coloured blank shows.
  std::string Screen(int window = 0, bool colours = false);
  std::string Line(int row, int window = 0);
  // Everything the pane shows and has scrolled away, wrapped lines joined:
  // after the program ends, the shell's screen and what was printed on it.
  std::string Transcript(int window = 0);

  // The program's exit status once it has ended (128 + N after signal N);
  // nothing when it still runs at the deadline.
  std::optional<int> WaitForExit(int window = 0, std::chrono::milliseconds deadline = 10s);
  int ProgramPid(int window = 0);
  // Whether the window's program has ended by the deadline, however it ended
  // (a closed window leaves no exit status).
  bool WaitUntilEnded(int window = 0, std::chrono::milliseconds deadline = 10s);

 private:
  std::string Tmux(std::vector<std::string> arguments, bool startsServer = false);
  // The first line of a file the session's shells write, once it is there.
  std::optional<std::string> WaitForFile(const std::string& name,
                                         std::chrono::milliseconds deadline);
  std::string Target(int window) const;
  // Mouse events by their X10 button codes, all at one cell.
  void MouseEvents(int row, int col, int window, const std::vector<unsigned char>& codes);

  std::filesystem::path root_;  // the server's socket, dir_ and runtime_
  std::filesystem::path dir_;
  std::filesystem::path runtime_;  // the programs' XDG_RUNTIME_DIR
  int windows_ = 0;
  std::vector<int> pids_;  // each window's program
};

}  // namespace terminal_testing
