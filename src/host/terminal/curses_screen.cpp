#include "host/terminal/curses_screen.h"

#include <langinfo.h>
#include <poll.h>
#include <unistd.h>

#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/cp437.h"
#include "host/end_signals.h"
#include "host/failure.h"
#include "host/terminal/curses_keys.h"
#include "host/terminal/curses_screen_factory.h"
#include "host/terminal/terminal_type.h"
#include "host/terminal/too_small_notice.h"

namespace host::terminal {

namespace {

constexpr int kEscapeDelayMs = 25;

}  // namespace

std::unique_ptr<Screen> MakeCursesScreen(const std::string& terminalType) {
  return std::make_unique<CursesScreen>(terminalType);
}

bool CursesScreen::Start() {
  if (running()) return true;
  for (const auto& [descriptor, name] :
       {std::pair{STDIN_FILENO, "input"}, {STDOUT_FILENO, "output"}}) {
    if (::isatty(descriptor) != 1) {
      startProblem_ = std::string("standard ") + name + " is not a terminal";
      return false;
    }
  }
  // Only the character type: numbers keep the C locale's decimal point.
  std::setlocale(LC_CTYPE, "");
  utf8_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  if (terminalType_.empty()) {
    startProblem_ = "the terminal type is not set (TERM)";
    return false;
  }
  // The terminal's description is read once, by newterm, and asked of after.
  screen_ = newterm(terminalType_.c_str(), stdout, stdin);
  if (screen_ == nullptr) {
    startProblem_ = "terminal type " + terminalType_ + " is not known";
    return false;
  }
  set_term(screen_);
  if (!CanPlaceCursor()) {
    startProblem_ = "terminal type " + terminalType_ + " cannot place the cursor";
    endwin();
    delscreen(screen_);
    screen_ = nullptr;
    return false;
  }
  // ncurses flushes its output at every cursor move until its screen has once
  // been left and resumed. Leaving before anything is drawn (smcup and rmcup
  // go out in one write) makes the first frame resume it, and each frame then
  // goes out in one write.
  endwin();
  cbreak();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  // The terminal sends the keypad's sequences from the first frame on;
  // curses learns them when the first key is read, after the first frame is
  // out, as learning them takes a good part of the start.
  SendTerminalString("smkx");
  // All eight bits of each byte: the program decodes UTF-8 itself.
  meta(stdscr, TRUE);
  nodelay(stdscr, TRUE);
  set_escdelay(kEscapeDelayMs);
  mouseinterval(0);
  mousemask(BUTTON1_PRESSED | BUTTON1_RELEASED | BUTTON1_CLICKED | BUTTON3_PRESSED |
                BUTTON3_RELEASED | BUTTON3_CLICKED,
            nullptr);
  if (has_colors()) start_color();
  colours_.Start();
  cursorShown_ = -1;
  ShowCursor(false);
  CatchEndSignals();
  return true;
}

void CursesScreen::Stop() {
  if (!running()) return;
  painted_.clear();
  ShowCursor(true);
  endwin();
  delscreen(screen_);
  screen_ = nullptr;
}

bool CursesScreen::TooSmall() const { return TooSmallForThePanels(LINES, COLS); }

void CursesScreen::Render(const std::vector<const Window*>& windows,
                          std::optional<std::pair<int, int>> cursor) {
  if (!running()) return;
  if (TooSmall()) {
    ShowNotice();
    return;
  }
  std::vector<ScreenCell> frame(static_cast<std::size_t>(LINES * COLS));
  LayWindows(windows, LINES, COLS, [&](int row, int col, Cell cell) {
    frame[static_cast<std::size_t>(row * COLS + col)] = ScreenCell{cell, true};
  });
  Paint(frame);
  ShowCursor(cursor.has_value());
  if (cursor) wmove(stdscr, cursor->first, cursor->second);
  wnoutrefresh(stdscr);
  doupdate();
}

void CursesScreen::ShowNotice() {
  werase(stdscr);
  const std::vector<std::string> lines = TooSmallNotice(LINES, COLS);
  for (int row = 0; row < LINES && row < static_cast<int>(lines.size()); ++row)
    mvwaddstr(stdscr, row, 0, lines[static_cast<std::size_t>(row)].c_str());
  painted_.clear();
  ShowCursor(false);
  wnoutrefresh(stdscr);
  doupdate();
}

CursesScreen::ScreenCell CursesScreen::Majority(const std::vector<ScreenCell>& frame) {
  ScreenCell candidate;
  std::size_t lead = 0;
  for (const ScreenCell& cell : frame) {
    if (lead == 0) candidate = cell;
    lead = cell == candidate ? lead + 1 : lead - 1;
  }
  return candidate;
}

void CursesScreen::Fill(ScreenCell cell) {
  const cchar_t fill = CursesCell(cell);
  const cchar_t blank = CursesCell(ScreenCell{});
  wbkgrndset(stdscr, &fill);
  werase(stdscr);
  wbkgrndset(stdscr, &blank);
  painted_.assign(static_cast<std::size_t>(LINES * COLS), cell);
}

void CursesScreen::Paint(const std::vector<ScreenCell>& frame) {
  // Handing a cell to curses costs far more than comparing it or erasing it,
  // and most frames change a few cells of one window: only the changed runs
  // of each changed row are handed over, each run in one call. A screen
  // painted whole is first erased to the cell most of it shows.
  static_assert(sizeof(ScreenCell) == 3, "rows compare as memory");
  if (painted_.size() != frame.size()) Fill(Majority(frame));
  // Runs of one cell (blanks, frame lines) are common: each is made once.
  ScreenCell lastCell;
  cchar_t lastCurses = CursesCell(lastCell);
  const std::size_t width = static_cast<std::size_t>(COLS);
  std::vector<cchar_t> run(width);
  for (int y = 0; y < LINES; ++y) {
    std::size_t at = static_cast<std::size_t>(y) * width;
    if (std::memcmp(&frame[at], &painted_[at], width * sizeof(ScreenCell)) == 0) continue;
    for (int x = 0; x < COLS;) {
      if (frame[at] == painted_[at]) {
        ++x;
        ++at;
        continue;
      }
      const int start = x;
      std::size_t length = 0;
      for (; x < COLS && frame[at] != painted_[at]; ++x, ++at) {
        if (frame[at] != lastCell) {
          lastCell = frame[at];
          lastCurses = CursesCell(lastCell);
        }
        run[length++] = lastCurses;
      }
      mvwadd_wchnstr(stdscr, y, start, run.data(), static_cast<int>(length));
    }
  }
  painted_ = frame;
}

cchar_t CursesScreen::CursesCell(ScreenCell shown) {
  wchar_t text[2] = {L' ', L'\0'};
  CursesLook look;
  if (shown.covered) {
    text[0] = utf8_ ? static_cast<wchar_t>(cp437::ToUnicode(shown.cell.byte))
                    : static_cast<wchar_t>(cp437::ToAscii(shown.cell.byte));
    look = colours_.Of(shown.cell.attr);
  }
  cchar_t out;
  setcchar(&out, text, look.attrs, look.pair, nullptr);
  return out;
}

void CursesScreen::ShowCursor(bool shown) {
  int wanted = shown ? 1 : 0;
  if (cursorShown_ == wanted) return;
  curs_set(wanted);
  cursorShown_ = wanted;
}

void CursesScreen::LearnKeys() {
  if (!is_keypad(stdscr)) keypad(stdscr, TRUE);
}

Input CursesScreen::Next() {
  for (;;) {
    if (std::optional<Input> input = Poll()) return *input;
    Wait(-1);
  }
}

std::optional<Input> CursesScreen::Poll() {
  LearnKeys();
  for (;;) {
    EndOnSignal();
    if (std::optional<Input> input = decoder_.Next()) {
      if (input->kind == Input::Kind::kKey && input->key.kind == panels::Key::Kind::kControl &&
          input->key.value == 'L') {
        Redraw();
        continue;
      }
      return input;
    }
    // Bytes one at a time, decoded by the program: curses makes only the
    // key sequences into key codes.
    const int code = wgetch(stdscr);
    if (code == ERR) {
      // The rest of a character comes with it, but a paste may split it.
      if (decoder_.Midway() && Wait(kEscapeDelayMs)) continue;
      if (!decoder_.Pause()) return std::nullopt;
    } else if (code < 0x100) {
      decoder_.TakeByte(static_cast<unsigned char>(code));
    } else if (std::optional<Input> input = FromKeyCode(code)) {
      decoder_.TakeInput(*input);
    }
  }
}

bool CursesScreen::Wait(int timeoutMs) {
  pollfd wait[2] = {{STDIN_FILENO, POLLIN, 0}, {EndSignalDescriptor(), POLLIN, 0}};
  const int ready = poll(wait, 2, timeoutMs);
  // A terminal closed without a hang-up signal (the program in a session of
  // its own) would wake the wait at once for ever: it ends the program as
  // the signal would.
  if ((wait[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) throw ProgramEnd{128 + SIGHUP, ""};
  return ready != 0;
}

// Whatever else wrote to the terminal goes: curses sends the whole screen
// again.
void CursesScreen::Redraw() {
  clearok(curscr, TRUE);
  doupdate();
}

std::optional<Input> CursesScreen::FromKeyCode(int code) {
  switch (code) {
    case KEY_RESIZE:
      painted_.clear();
      return Input::Of(Input::Kind::kResize);
    case KEY_MOUSE: {
      MEVENT event{};
      if (getmouse(&event) != OK) return std::nullopt;
      // A click counts when the button is let go: after a press whose release
      // was lost, curses takes the button for held and drops the next press,
      // but its release still comes.
      if ((event.bstate & (BUTTON1_RELEASED | BUTTON1_CLICKED)) != 0) {
        return Input::ClickAt(Input::Kind::kClick, event.y, event.x);
      }
      if ((event.bstate & (BUTTON3_RELEASED | BUTTON3_CLICKED)) != 0) {
        return Input::ClickAt(Input::Kind::kRightClick, event.y, event.x);
      }
      return std::nullopt;
    }
    default:
      break;
  }
  if (std::optional<panels::Key> key = KeyOfCursesCode(code)) return Input::Pressed(*key);
  return Input::Of(Input::Kind::kRefused);
}

void CursesScreen::Beep() {
  if (running()) beep();
}

void CursesScreen::DropTypeahead() {
  if (!running()) return;
  flushinp();
  decoder_ = InputDecoder{};
}

}  // namespace host::terminal
