/*
 * Drives programs under test by running the tmux client again and again against one private
 * server, whose socket lies under root_. Start has to come before any call that names a window,
 * because the first Start brings the server up. Two small shells around each program write its pid
 * and its exit status to files under root_, and WaitForFile polls for these. Screen contents are
 * polled the same way, by capturing the pane until a text shows or goes. The destructor kills the
 * server and waits for the programs to end before it removes the directory they use.
 */
#include "terminal/tmux_session.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "terminal/fixed_date.h"
#include "terminal/run_command.h"

namespace terminal_testing {

namespace {

constexpr auto kPollInterval = 10ms;

// Two lower-case digits, as `send-keys -H` takes them: 35 gives "23". The third char holds the
// terminator.
std::string Hex(unsigned char byte) {
  char text[3];
  std::snprintf(text, sizeof text, "%02x", byte);
  return text;
}

// Whether a process has ended (a zombie counts as ended).
bool Ended(int pid) {
  // A stat file that cannot be read means the process is gone. The state letter follows the
  // command name, which stands in parentheses and may itself hold spaces or a ')', so the search
  // runs from the right: in "12 (a) b) Z 1" the last ')' is the one before the Z.
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return true;
  std::size_t state = line.rfind(')');
  return state == std::string::npos || line.substr(state + 2, 1) == "Z";
}

}  // namespace

TmuxSession::TmuxSession() {
  std::string pattern = (std::filesystem::temp_directory_path() / "hrslat-tmux-XXXXXX").string();
  // mkdtemp replaces the X's inside the string's own buffer, so afterwards `pattern` is the real
  // path.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  root_ = pattern;
  dir_ = root_ / "home";
  std::filesystem::create_directory(dir_);
  // The mailbox names of HourSlate (lock files, one set per user) live in the
  // runtime directory: a session's programs meet neither the user's own copy
  // nor those of other tests running at the same time.
  runtime_ = root_ / "run";
  std::filesystem::create_directory(runtime_);
  std::filesystem::permissions(runtime_, std::filesystem::perms::owner_all);
}

TmuxSession::~TmuxSession() {
  // Without a Start there is no server to kill.
  if (windows_ > 0) Tmux({"kill-server"});
  // The programs get SIGHUP; the next test must not meet one still running.
  auto end = std::chrono::steady_clock::now() + 10s;
  // One deadline covers all the programs together, so the wait is ten seconds at most and not ten
  // for each. A pid of 0 stands for a program whose pid file never came, and is skipped.
  for (int pid : pids_) {
    while (pid > 0 && !Ended(pid) && std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(kPollInterval);
  }
  RemoveFakedClockLeftovers();
  std::error_code ignored;
  // The overload with an error code reports a failed removal instead of throwing, as an exception
  // leaving a destructor would end the test run.
  std::filesystem::remove_all(root_, ignored);
}

// Each call is a separate tmux client that finds the server by its socket. `-f /dev/null` keeps
// the user's configuration out, which could otherwise renumber windows or rebind keys. The call
// that starts the server asks for no captured output, and Start ignores its result.
std::string TmuxSession::Tmux(std::vector<std::string> arguments, bool startsServer) {
  std::string socket = (root_ / "tmux").string();
  arguments.insert(arguments.begin(), {"tmux", "-S", socket, "-f", "/dev/null"});
  CommandOptions options;
  options.captureOutput = !startsServer;
  return RunCommand(arguments, options).output;
}

// "hs" is the session name given by the first Start. tmux counts windows from 0 by default, so the
// number Start returns serves as the tmux index.
std::string TmuxSession::Target(int window) const { return "hs:" + std::to_string(window); }

int TmuxSession::Start(const std::vector<std::string>& argv,
                       const std::vector<std::string>& environment) {
  // The number is taken before the window exists and also names its files: window0.pid and
  // window0.status, which ProgramPid and WaitForExit look for under the same names.
  const int window = windows_;
  const std::string stem = (root_ / ("window" + std::to_string(window))).string();
  // tmux may miss the end of a pane's process (it stays a zombie, no status),
  // so a shell in the pane waits for the program and writes its status; the
  // program itself is exec'd from a shell that first writes its pid. Ctrl-C
  // and Ctrl-\ at the keyboard signal the waiting shell too: it outlives them
  // to write the status.
  std::vector<std::string> command = {"env",
                                      "-i",
                                      "PATH=/usr/local/bin:/usr/bin:/bin",
                                      "TERM=tmux-256color",
                                      "LANG=C.UTF-8",
                                      "HOME=" + dir_.string(),
                                      "XDG_RUNTIME_DIR=" + runtime_.string()};
  // A sanitizer build of the program reads its options from these.
  for (const char* name : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"}) {
    // `env -i` starts from an empty environment, so these have to be handed over by name; one that
    // is not set is left out.
    if (const char* value = std::getenv(name)) command.push_back(std::string(name) + "=" + value);
  }
  // env applies assignments in order and the last one wins, so the caller's come after the
  // defaults: {"TERM=dumb"} replaces tmux-256color.
  command.insert(command.end(), environment.begin(), environment.end());
  // The outer shell gets the status file as $0 and the rest as "$@"; the inner one then gets the
  // pid file as $0 and argv as "$@", so argv is never parsed as shell text. exec keeps the process
  // id, which makes $$ the program's own pid. The trap runs `:` instead of ignoring the signals,
  // because an ignored signal would stay ignored in the program, while a caught one goes back to
  // its default there.
  command.insert(command.end(),
                 {"sh", "-c",
                  "trap : INT QUIT; sh -c 'echo $$ > \"$0\"; exec \"$@\"' \"$@\"; echo $? > \"$0\"",
                  stem + ".status", stem + ".pid"});
  command.insert(command.end(), argv.begin(), argv.end());
  std::vector<std::string> arguments;
  if (window == 0) {
    // One tmux call does it all, since a server with no session would exit between calls. The
    // options are set before the session is made, so they hold for its first window too, and
    // turning the status line off leaves the program all 25 rows.
    arguments = {"start-server", ";",           "set-option",  "-g",  "status",
                 "off",          ";",           "set-option",  "-wg", "remain-on-exit",
                 "on",           ";",           "new-session", "-d",  "-s",
                 "hs",           "-x",          "80",          "-y",  "25",
                 "-c",           dir_.string(), "--"};
  } else {
    arguments = {"new-window", "-t", "hs", "-c", dir_.string(), "--"};
  }
  arguments.insert(arguments.end(), command.begin(), command.end());
  Tmux(arguments, window == 0);
  ++windows_;
  // ProgramPid blocks until the pid file is written, so Start returns with the program launched or
  // about to be exec'd. The vector stays parallel to the window numbers, with 0 where no pid came.
  pids_.push_back(ProgramPid(window));
  return window;
}

void TmuxSession::Keys(const std::vector<std::string>& keys, int window) {
  std::vector<std::string> arguments = {"send-keys", "-t", Target(window)};
  arguments.insert(arguments.end(), keys.begin(), keys.end());
  Tmux(arguments);
}

// `-l` turns off the lookup of key names, so the text "Enter" arrives as five letters and not as
// the key.
void TmuxSession::Type(const std::string& text, int window) {
  Tmux({"send-keys", "-t", Target(window), "-l", text});
}

void TmuxSession::Paste(const std::string& bytes, int window) {
  const std::filesystem::path file = root_ / "paste";
  // The temporary stream is closed at the end of this statement, so the file is complete when tmux
  // loads it. Going through a file lets any byte pass, a NUL too, which a command argument could
  // not carry.
  std::ofstream(file, std::ios::binary) << bytes;
  Tmux({"load-buffer", "-b", "paste", file.string()});
  Tmux({"paste-buffer", "-d", "-b", "paste", "-t", Target(window)});
}

void TmuxSession::Click(int row, int col, int window, Button button) {
  const unsigned char pressed = button == Button::kLeft ? 0 : 2;
  // The release code 3 is the same for both buttons, as X10 does not say which one was let go.
  MouseEvents(row, col, window, {pressed, 3});
}

void TmuxSession::PressOnly(int row, int col, int window) { MouseEvents(row, col, window, {0}); }

void TmuxSession::MouseEvents(int row, int col, int window,
                              const std::vector<unsigned char>& codes) {
  // X10 encoding, which the tmux terminal description announces: ESC [ M,
  // then button (0 left, 2 right, 3 released), column and row, each plus 32
  // (cells from 1).
  std::vector<std::string> arguments = {"send-keys", "-t", Target(window), "-H"};
  for (unsigned char code : codes) {
    // The column goes before the row. A left press at row 2, column 5 becomes 1b 5b 4d 20 26 23:
    // 32 + 0, 33 + 5 and 33 + 2 in hex. One byte holds each position, so cells up to 222 can be
    // sent.
    arguments.insert(arguments.end(),
                     {"1b", "5b", "4d", Hex(32 + code), Hex(static_cast<unsigned char>(33 + col)),
                      Hex(static_cast<unsigned char>(33 + row))});
  }
  Tmux(arguments);
}

void TmuxSession::Resize(int cols, int rows, int window) {
  Tmux({"resize-window", "-t", Target(window), "-x", std::to_string(cols), "-y",
        std::to_string(rows)});
}

void TmuxSession::Close(int window) { Tmux({"kill-window", "-t", Target(window)}); }

std::string TmuxSession::Screen(int window, bool colours) {
  std::vector<std::string> arguments = {"capture-pane", "-p", "-t", Target(window)};
  // `-e` adds the escape sequences and `-N` keeps trailing blanks; without them a row ends at its
  // last visible character.
  if (colours) arguments.insert(arguments.end(), {"-e", "-N"});
  return Tmux(arguments);
}

std::string TmuxSession::Transcript(int window) {
  return Tmux({"capture-pane", "-p", "-J", "-S", "-", "-t", Target(window)});
}

std::string TmuxSession::Line(int row, int window) {
  std::string screen = Screen(window);
  std::size_t start = 0;
  // Each pass moves `start` behind the next line break; a row below the last one gives an empty
  // string.
  for (int r = 0; r < row && start != std::string::npos; ++r) {
    start = screen.find('\n', start);
    if (start != std::string::npos) ++start;
  }
  if (start == std::string::npos) return "";
  return screen.substr(start, screen.find('\n', start) - start);
}

bool TmuxSession::WaitFor(const std::string& text, int window, std::chrono::milliseconds deadline) {
  auto end = std::chrono::steady_clock::now() + deadline;
  for (;;) {
    // The screen is read before the clock, so even a zero deadline gets one look. Rows are
    // separated by line breaks, so a text that runs over two rows is not found.
    if (Screen(window).find(text) != std::string::npos) return true;
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(kPollInterval);
  }
}

bool TmuxSession::WaitUntilGone(const std::string& text, int window,
                                std::chrono::milliseconds deadline) {
  auto end = std::chrono::steady_clock::now() + deadline;
  for (;;) {
    // True at once when the text has not appeared yet, so a caller who means "shown, then gone"
    // waits for it with WaitFor first.
    if (Screen(window).find(text) == std::string::npos) return true;
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(kPollInterval);
  }
}

std::optional<int> TmuxSession::WaitForExit(int window, std::chrono::milliseconds deadline) {
  // The outer shell writes this file only after the program has ended, so its presence is the sign
  // of the exit.
  std::optional<std::string> status =
      WaitForFile("window" + std::to_string(window) + ".status", deadline);
  if (!status) return std::nullopt;
  return std::atoi(status->c_str());
}

bool TmuxSession::WaitUntilEnded(int window, std::chrono::milliseconds deadline) {
  // Uses the pid noted by Start, as no status file can be counted on here; a window number never
  // started makes at() throw.
  const int pid = pids_.at(static_cast<std::size_t>(window));
  auto end = std::chrono::steady_clock::now() + deadline;
  while (!Ended(pid)) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(kPollInterval);
  }
  return true;
}

int TmuxSession::ProgramPid(int window) {
  std::optional<std::string> pid = WaitForFile("window" + std::to_string(window) + ".pid", 10s);
  return pid ? std::atoi(pid->c_str()) : 0;
}

std::optional<std::string> TmuxSession::WaitForFile(const std::string& name,
                                                    std::chrono::milliseconds deadline) {
  auto end = std::chrono::steady_clock::now() + deadline;
  for (;;) {
    std::ifstream file(root_ / name);
    std::string line;
    // The shell's redirection creates the file before echo fills it, so an empty file counts as
    // not there yet.
    if (std::getline(file, line) && !line.empty()) return line;
    if (std::chrono::steady_clock::now() > end) return std::nullopt;
    std::this_thread::sleep_for(kPollInterval);
  }
}

}  // namespace terminal_testing
