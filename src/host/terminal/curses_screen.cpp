#include "host/terminal/curses_screen.h"

#include <langinfo.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "host/cp437.h"
#include "host/failure.h"
#include "host/terminal/end_signals.h"

namespace host::terminal {

namespace {

constexpr int kEscapeDelayMs = 25;

// Box corners and lines of the PC set.
constexpr unsigned char kTopLeft = 0xDA, kTopRight = 0xBF, kBottomLeft = 0xC0, kBottomRight = 0xD9;
constexpr unsigned char kHorizontal = 0xC4, kVertical = 0xB3;

// What a terminal without UTF-8 shows for a glyph.
wchar_t Ascii(char32_t glyph) {
  if (glyph < 0x7F) return static_cast<wchar_t>(glyph);
  if (glyph == 0x2500 || glyph == 0x2550) return L'-';
  if (glyph == 0x2502 || glyph == 0x2551) return L'|';
  if (glyph >= 0x2500 && glyph <= 0x257F) return L'+';
  if (glyph >= 0x2580 && glyph <= 0x259F) return L'#';
  return L'?';
}

// The words of `text` in lines of at most `width` characters; a word longer
// than a line is cut.
std::vector<std::string> Wrapped(const std::string& text, int width) {
  const auto most = static_cast<std::size_t>(std::max(width, 1));
  std::vector<std::string> lines;
  std::istringstream words(text);
  for (std::string word; words >> word;) {
    if (!lines.empty() && lines.back().size() + 1 + word.size() <= most) {
      lines.back() += " " + word;
      continue;
    }
    for (; word.size() > most; word.erase(0, most)) lines.push_back(word.substr(0, most));
    lines.push_back(word);
  }
  return lines;
}

}  // namespace

bool CursesScreen::Start() {
  if (running()) return true;
  // Only the character type: numbers keep the C locale's decimal point.
  std::setlocale(LC_CTYPE, "");
  utf8_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  screen_ = newterm(nullptr, stdout, stdin);
  if (screen_ == nullptr) return false;
  set_term(screen_);
  // ncurses flushes its output at every cursor move until its screen has once
  // been left and resumed. Leaving before anything is drawn (smcup and rmcup
  // go out in one write) makes the first frame resume it, and each frame then
  // goes out in one write.
  endwin();
  cbreak();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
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
  return true;
}

void CursesScreen::Stop() {
  if (!running()) return;
  DropViews();
  ShowCursor(true);
  endwin();
  delscreen(screen_);
  screen_ = nullptr;
}

bool CursesScreen::TooSmall() const {
  return LINES < panels::kScreenRows || COLS < panels::kScreenCols;
}

void CursesScreen::Drop(View& view) {
  if (view.panel != nullptr) del_panel(view.panel);
  if (view.window != nullptr) delwin(view.window);
  view = View{};
}

void CursesScreen::DropViews() {
  for (auto& [id, view] : views_) Drop(view);
  views_.clear();
}

void CursesScreen::Forget(std::uint32_t id) {
  auto found = views_.find(id);
  if (found == views_.end()) return;
  Drop(found->second);
  views_.erase(found);
}

void CursesScreen::Render(const std::vector<Layer>& layers,
                          std::optional<std::pair<int, int>> cursor) {
  if (!running()) return;
  if (TooSmall()) {
    ShowNotice();
    return;
  }
  if (noticeShown_) {
    werase(stdscr);
    noticeShown_ = false;
  }
  std::set<std::uint32_t> shown;
  for (const Layer& layer : layers) {
    const Placement place = layer.window->Place();
    View& view = views_[layer.id];
    if (view.window == nullptr || !(view.place == place)) {
      Drop(view);
      view.window = newwin(place.rows, place.cols, place.row, place.col);
      if (view.window == nullptr) continue;
      view.panel = new_panel(view.window);
      view.place = place;
    }
    Paint(view, *layer.window);
    top_panel(view.panel);
    shown.insert(layer.id);
  }
  for (auto& [id, view] : views_) {
    if (shown.count(id) == 0 && view.panel != nullptr) hide_panel(view.panel);
  }
  update_panels();
  ShowCursor(cursor.has_value());
  if (cursor) setsyx(cursor->first, cursor->second);
  doupdate();
}

void CursesScreen::ShowNotice() {
  for (auto& [id, view] : views_) {
    if (view.panel != nullptr) hide_panel(view.panel);
  }
  werase(stdscr);
  const std::vector<std::string> lines =
      Wrapped("HourSlate needs a terminal of 80 x 25 or more. This one is " + std::to_string(COLS) +
                  " x " + std::to_string(LINES) + ": please enlarge it.",
              COLS);
  for (int row = 0; row < LINES && row < static_cast<int>(lines.size()); ++row)
    mvwaddstr(stdscr, row, 0, lines[static_cast<std::size_t>(row)].c_str());
  update_panels();
  ShowCursor(false);
  doupdate();
  noticeShown_ = true;
}

void CursesScreen::Paint(View& view, const Window& window) {
  const int width = window.cols + 2;
  const int height = window.rows + 2;
  std::vector<Cell> cells(static_cast<std::size_t>(width * height));
  auto set = [&](int y, int x, unsigned char byte, int attr) {
    cells[static_cast<std::size_t>(y * width + x)] = Cell{byte, static_cast<unsigned char>(attr)};
  };
  for (int x = 1; x < width - 1; ++x) {
    set(0, x, kHorizontal, window.attr);
    set(height - 1, x, kHorizontal, window.attr);
  }
  for (int y = 1; y < height - 1; ++y) {
    set(y, 0, kVertical, window.attr);
    set(y, width - 1, kVertical, window.attr);
  }
  set(0, 0, kTopLeft, window.attr);
  set(0, width - 1, kTopRight, window.attr);
  set(height - 1, 0, kBottomLeft, window.attr);
  set(height - 1, width - 1, kBottomRight, window.attr);
  if (!window.title.empty()) {
    std::string title = (" " + window.title + " ").substr(0, static_cast<std::size_t>(width - 2));
    int start = (width - static_cast<int>(title.size())) / 2;
    for (std::size_t i = 0; i < title.size(); ++i) {
      set(0, start + static_cast<int>(i), static_cast<unsigned char>(title[i]), window.attr);
    }
  }
  for (int y = 0; y < window.rows; ++y) {
    const std::string& line = window.lines[static_cast<std::size_t>(y)];
    for (int x = 0; x < window.cols; ++x) {
      set(y + 1, x + 1, static_cast<unsigned char>(line[static_cast<std::size_t>(x)]), window.attr);
    }
  }
  if (window.form) {
    for (const panels::FieldDefinition& field : window.form->panel().fields) {
      const std::string shown = window.form->Shown(field.number);
      const int attr = window.form->ShownAttr(field.number);
      for (std::size_t i = 0; i < shown.size(); ++i) {
        int at = static_cast<int>(i);
        set(1 + field.row + at / field.cols, 1 + field.col + at % field.cols,
            static_cast<unsigned char>(shown[i]), attr);
      }
    }
  }
  // Handing a cell to curses costs far more than comparing it, and most
  // frames change a few cells of one window: only the changed runs of each
  // row are handed over, each run in one call.
  const bool whole = view.painted.size() != cells.size();
  auto changed = [&](std::size_t i) { return whole || !(cells[i] == view.painted[i]); };
  // Runs of one cell (blanks, frame lines) are common: each is made once.
  std::optional<std::pair<Cell, cchar_t>> last;
  auto cursesCell = [&](Cell cell) {
    if (!last || !(last->first == cell)) last.emplace(cell, CursesCell(cell));
    return last->second;
  };
  std::vector<cchar_t> run;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width;) {
      std::size_t at = static_cast<std::size_t>(y * width + x);
      if (!changed(at)) {
        ++x;
        continue;
      }
      const int start = x;
      run.clear();
      for (; x < width && changed(at); ++x, ++at) run.push_back(cursesCell(cells[at]));
      mvwadd_wchnstr(view.window, y, start, run.data(), static_cast<int>(run.size()));
    }
  }
  view.painted = std::move(cells);
}

cchar_t CursesScreen::CursesCell(Cell cell) {
  char32_t glyph = cp437::ToUnicode(cell.byte);
  wchar_t text[2] = {utf8_ ? static_cast<wchar_t>(glyph) : Ascii(glyph), L'\0'};
  CursesLook look = colours_.Of(cell.attr);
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

Input CursesScreen::Next() {
  for (;;) {
    if (int signal = EndSignal()) throw ProgramEnd{128 + signal, ""};
    wint_t character = 0;
    int got = wget_wch(stdscr, &character);
    if (got == KEY_CODE_YES) {
      if (std::optional<Input> input = FromKeyCode(character)) return *input;
      continue;
    }
    if (got != ERR) return FromCharacter(character);
    // Nothing typed yet: sleep until the terminal or an end signal speaks.
    pollfd wait[2] = {{STDIN_FILENO, POLLIN, 0}, {EndSignalDescriptor(), POLLIN, 0}};
    poll(wait, 2, -1);
    // A terminal closed without a hang-up signal (the program in a session of
    // its own) would wake the wait at once for ever: it ends the program as
    // the signal would.
    if ((wait[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) throw ProgramEnd{128 + SIGHUP, ""};
  }
}

std::optional<Input> CursesScreen::FromKeyCode(wint_t code) {
  using Kind = panels::Key::Kind;
  auto key = [](Kind kind, int value = 0) { return Input::Pressed(panels::Key{kind, value}); };
  switch (code) {
    case KEY_RESIZE:
      DropViews();
      return Input::Of(Input::Kind::kResize);
    case KEY_MOUSE: {
      MEVENT event{};
      if (getmouse(&event) != OK) return std::nullopt;
      if ((event.bstate & (BUTTON1_PRESSED | BUTTON1_CLICKED)) != 0) {
        return Input::ClickAt(Input::Kind::kClick, event.y, event.x);
      }
      if ((event.bstate & (BUTTON3_PRESSED | BUTTON3_CLICKED)) != 0) {
        return Input::ClickAt(Input::Kind::kRightClick, event.y, event.x);
      }
      return std::nullopt;
    }
    case KEY_ENTER:
      return key(Kind::kEnter);
    case KEY_BTAB:
      return key(Kind::kBackTab);
    case KEY_UP:
      return key(Kind::kUp);
    case KEY_DOWN:
      return key(Kind::kDown);
    case KEY_LEFT:
      return key(Kind::kLeft);
    case KEY_RIGHT:
      return key(Kind::kRight);
    case KEY_BACKSPACE:
      return key(Kind::kBackspace);
    default:
      break;
  }
  for (int number = 1; number <= 12; ++number) {
    if (code == static_cast<wint_t>(KEY_F(number))) return key(Kind::kFunction, number);
  }
  return Input::Of(Input::Kind::kRefused);
}

Input CursesScreen::FromCharacter(wint_t character) {
  using Kind = panels::Key::Kind;
  auto key = [](Kind kind) { return Input::Pressed(panels::Key{kind}); };
  switch (character) {
    case L'\r':
    case L'\n':
      return key(Kind::kEnter);
    case 0x1B:
      return key(Kind::kEscape);
    case L'\t':
      return key(Kind::kTab);
    case 0x7F:
    case 0x08:
      return key(Kind::kBackspace);
    case 0x15:  // Ctrl-U
      return key(Kind::kEmptyField);
    default:
      break;
  }
  std::optional<unsigned char> byte = cp437::FromUnicode(static_cast<char32_t>(character));
  if (character < 0x20 || !byte || cp437::IsControl(*byte)) return Input::Of(Input::Kind::kRefused);
  return Input::Pressed(panels::Key::Character(*byte));
}

void CursesScreen::Beep() {
  if (running()) beep();
}

void CursesScreen::DropTypeahead() {
  if (running()) flushinp();
}

}  // namespace host::terminal
