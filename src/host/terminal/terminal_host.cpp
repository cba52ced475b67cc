#include "host/terminal/terminal_host.h"

#include <algorithm>

#include "host/cp437.h"
#include "host/dos_files.h"
#include "host/failure.h"
#include "host/panels/builtin_panel_library.h"
#include "host/terminal/report_text.h"
#include "host/wrap_at_words.h"

namespace host {

namespace {

constexpr std::uint16_t kVersion = 0x0201;
constexpr const char* kOwnWindowTitle = "HourSlate";
constexpr int kPopupAttr = 0x70;

// A panel library that cannot be used ends the program; the problem is
// reported once the terminal is given back.
[[noreturn]] void RefuseLibrary(const std::string& problem) {
  throw ProgramEnd{2, terminal::ReportText(problem) + "\n"};
}

std::shared_ptr<const panels::PanelLibrary> Load(std::string_view text, const std::string& name) {
  try {
    return std::make_shared<const panels::PanelLibrary>(panels::LoadPanelLibrary(text, name));
  } catch (const panels::PanelError& error) {
    RefuseLibrary(error.what());
  }
}

std::shared_ptr<const panels::PanelLibrary> BuiltinLibrary() {
  // Built on first use, then shared by the panel objects that fall back to it.
  static const std::shared_ptr<const panels::PanelLibrary> library =
      std::make_shared<const panels::PanelLibrary>(BuiltinPanelLibrary());
  return library;
}

}  // namespace

TerminalHost::TerminalHost(std::unique_ptr<terminal::Screen> screen, const Environment& environment)
    : screen_(std::move(screen)), mailbox_(environment) {
  ownWindow_ = nextHandle_++;
  terminal::Window own(kOwnWindowTitle, panels::kScreenRows - 2, panels::kScreenCols - 2);
  own.row = 0;
  own.col = 0;
  own.visible = true;
  windows_.emplace(ownWindow_, std::move(own));
  stack_.push_back(ownWindow_);
  ownMailbox_ = nextHandle_++;
}

TerminalHost::~TerminalHost() { HostStop(); }

// Returns 0 when there is no screen and keeps the reason, which HostStop writes later.
std::uint16_t TerminalHost::HostStart() {
  if (!StartScreen()) {
    startProblem_ = screen_->StartProblem();
    return 0;
  }
  version_ = kVersion;
  return version_;
}

bool TerminalHost::StartScreen() {
  if (screen_->running()) return true;
  return !stopped_ && screen_->Start();
}

void TerminalHost::HostStop() {
  // The terminal is given back first, so that the text does not land on the curses screen.
  // Clearing the problem afterwards makes a second call, such as the destructor's, print nothing
  // more.
  screen_->Stop();
  stopped_ = true;
  if (!startProblem_.empty()) dos_files::WriteStandardError("hrslat: " + startProblem_ + "\n");
  startProblem_.clear();
}

// Levels only bind a DESQview host.
void TerminalHost::RequireApiLevel(std::uint16_t) {}

HostHandle TerminalHost::MyWindow() { return ownWindow_; }

HostHandle TerminalHost::MyMailbox() { return ownMailbox_; }

// Looking a name up takes it for this copy's mailbox when it is free, in one
// step, so that two copies started together cannot both find it free. The
// program names its mailbox right after, with the name it looked up.
HostHandle TerminalHost::FindMailbox(const std::string& name) {
  // 0 says the name was free and is now held by this copy. The other answer is a fresh handle
  // entered in no map: it only says that another copy has the name.
  return mailbox_.Take(name) ? 0 : nextHandle_++;
}

void TerminalHost::NameMailbox(HostHandle mailbox, const std::string& name) {
  if (mailbox == ownMailbox_) mailbox_.Name(name);
}

void TerminalHost::FreeObject(HostHandle handle) {
  // Freeing the program's own window ends the program: the exception unwinds with code 0 and no
  // report.
  if (handle == ownWindow_) throw ProgramEnd{0, ""};
  // The handle does not tell its kind, so it is tried in each map; where it is not found nothing
  // happens.
  Remove(handle);
  keyboards_.erase(handle);
  libraries_.erase(handle);
}

void TerminalHost::ClearObject(HostHandle keyboard) {
  screen_->DropTypeahead();
  typedAhead_.clear();
  typedWhileSmall_.clear();
  auto found = keyboards_.find(keyboard);
  if (found == keyboards_.end()) return;
  if (panels::Form* form = FormOf(found->second)) form->DropPending();
}

HostHandle TerminalHost::NewWindow(const std::string& title, int rows, int cols) {
  HostHandle handle = nextHandle_++;
  windows_.emplace(handle, terminal::Window(title, rows, cols));
  // The end of the stack is the top, so a new window lies over the earlier ones.
  stack_.push_back(handle);
  return handle;
}

// Changes only the window's state and its place in the stack, as hiding, moving and retitling do;
// the change is seen at the next Flush.
void TerminalHost::ShowWindow(HostHandle window) {
  if (terminal::Window* w = Find(window)) {
    w->visible = true;
    Raise(window);
  }
}

void TerminalHost::HideWindow(HostHandle window) {
  if (terminal::Window* w = Find(window)) w->visible = false;
}

void TerminalHost::RedrawWindow(HostHandle) { Flush(); }

void TerminalHost::MoveWindow(HostHandle window, int row, int col) {
  if (terminal::Window* w = Find(window)) {
    w->row = row;
    w->col = col;
  }
}

void TerminalHost::SetWindowTitle(HostHandle window, const std::string& title) {
  if (terminal::Window* w = Find(window)) w->title = title;
}

// These window and manager commands change nothing on a terminal: the window
// being read is always in front, and a hidden window takes no input.
void TerminalHost::WindowE2(HostHandle, int) {}
void TerminalHost::WindowDC(HostHandle, int) {}
void TerminalHost::ManagerC0(HostHandle) {}
void TerminalHost::ManagerC2(HostHandle) {}
void TerminalHost::ManagerC4(HostHandle, int, int, int) {}
void TerminalHost::ManagerCA(HostHandle) {}

void TerminalHost::WriteWindow(HostHandle window, const std::string& text) {
  terminal::Window* w = Find(window);
  if (w == nullptr) return;
  w->Write(text);
  if (w->visible) Flush();
}

HostHandle TerminalHost::NewPanel() {
  HostHandle handle = nextHandle_++;
  // Null marks a panel object with no library yet; ApplyPanel gives it the built-in one.
  libraries_[handle] = nullptr;
  return handle;
}

int TerminalHost::OpenPanelFile(HostHandle panel, const std::string& fileName) {
  if (!dos_files::Exists(fileName)) {
    libraries_[panel] = BuiltinLibrary();
    return kPanelFileOpened;
  }
  const std::string shownName = dos_files::ToUnixPath(fileName).string();
  std::string text;
  try {
    text = dos_files::ReadFile(fileName);
  } catch (const Failure& failure) {
    RefuseLibrary(shownName + ": cannot be read: " + StandardText(failure.code()));
  }
  // The DOS version's library is binary; a text library holds NUL only when
  // saved as UTF-16 or UTF-32, and then begins with a byte-order mark: the
  // user's own, refused below for its character set.
  const bool unicodeText = text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF") ||
                           text.starts_with(std::string_view("\0\0\xFE\xFF", 4));
  if (text.find('\0') != std::string::npos && !unicodeText) {
    libraries_[panel] = BuiltinLibrary();
    return kDosPanelFile;
  }
  libraries_[panel] = Load(text, shownName);
  return kPanelFileOpened;
}

int TerminalHost::ApplyPanel(HostHandle panel, HostHandle window, const std::string& name,
                             HostHandle& outWindow, HostHandle& outKeyboard) {
  terminal::Window* w = Find(window);
  if (w == nullptr) return 1;
  std::shared_ptr<const panels::PanelLibrary> library = libraries_[panel];
  if (library == nullptr) library = libraries_[panel] = BuiltinLibrary();
  // A user's library older than a panel lacks it: the built-in one serves.
  if (!library->contains(name)) library = BuiltinLibrary();
  auto found = library->find(name);
  if (found == library->end()) return 1;
  w->Apply(library, found->second);
  w->visible = true;
  Raise(window);
  outWindow = window;
  outKeyboard = nextHandle_++;
  keyboards_[outKeyboard] = window;
  Flush();
  return 0;
}

void TerminalHost::WriteField(HostHandle window, int field, const std::string& text) {
  // Like the other field calls, this does nothing for an unknown window or one without a panel;
  // the reads then give an empty text or 0.
  if (panels::Form* form = FormOf(window)) form->Write(field, text);
}

std::string TerminalHost::ReadField(HostHandle window, int field) {
  panels::Form* form = FormOf(window);
  return form == nullptr ? "" : form->Read(field);
}

void TerminalHost::ClearField(HostHandle window, int field) {
  if (panels::Form* form = FormOf(window)) form->Clear(field);
}

void TerminalHost::SetCurrentField(HostHandle window, int field) {
  if (panels::Form* form = FormOf(window)) form->SetCurrent(field);
}

void TerminalHost::SetFieldAttr(HostHandle window, int field, int attr) {
  if (panels::Form* form = FormOf(window)) form->SetAttr(field, attr);
}

void TerminalHost::SetFieldState(HostHandle window, int field, int state) {
  if (panels::Form* form = FormOf(window)) form->SetState(field, state);
}

int TerminalHost::GetFieldState(HostHandle window, int field) {
  panels::Form* form = FormOf(window);
  return form == nullptr ? 0 : form->State(field);
}

void TerminalHost::QueryFieldCursor(HostHandle window, std::array<int, 6>& info) {
  info = {};
  panels::Form* form = FormOf(window);
  if (form == nullptr) return;
  std::pair<int, int> at{0, 0};
  // The text cursor when the form shows one, else the start of the current field, else 0, 0. The
  // position counts from the window's inside, without the frame that TextCursor adds.
  if (auto cursor = form->TextCursor()) {
    at = *cursor;
  } else if (const panels::FieldDefinition* field = form->panel().Field(form->current())) {
    at = {field->row, field->col};
  }
  info = {at.first, at.second, form->current(), 0, 0, 0};
}

// Mode 8 asks a DESQview keyboard for field-by-field input, which the panels
// here always give.
int TerminalHost::FieldShownAfter(HostHandle window, int field) {
  panels::Form* form = FormOf(window);
  return form == nullptr ? 0 : form->ShownAfter(field);
}

// Mode 8 asks a DESQview keyboard for field-by-field input, which the panels
// here always give.
void TerminalHost::SetKeyboardMode(HostHandle, int) {}

std::string TerminalHost::ReadKeyboard(HostHandle keyboard) {
  auto found = keyboards_.find(keyboard);
  if (found == keyboards_.end()) return "";
  const HostHandle window = found->second;
  terminal::Window* w = Find(window);
  // Find cannot give null here: keyboards are made only for windows that exist, and Remove drops
  // them together with their window.
  w->visible = true;
  Raise(window);
  if (w->form) {
    // A reply the form already has is returned before any key is waited for, even with no screen
    // running.
    if (std::optional<std::string> reply = w->form->Resume()) return *reply;
  }
  if (!screen_->running()) return "";
  for (;;) {
    std::optional<panels::Key> key = NextKey(window);
    if (!key) continue;
    // In a window without a panel, any one key or click ends the read with an empty text.
    if (!w->form) return "";
    panels::Outcome outcome = w->form->Handle(*key);
    if (outcome.refused) screen_->Beep();
    // Set after NextKey has cleared the notice of the key before; the next turn of the loop draws
    // it.
    notice_ = std::move(outcome.notice);
    if (outcome.reply) return *outcome.reply;
  }
}

int TerminalHost::ShowPopup(HostHandle, const PopupLines& lines, int count, int beep, int buttons) {
  count = std::clamp(count, 1, static_cast<int>(lines.size()));
  if (!StartScreen()) {
    std::string text;
    for (int i = 0; i < count; ++i)
      text += cp437::ToUtf8(cp437::WithUtf8Shown(lines[static_cast<std::size_t>(i)])) + "\n";
    dos_files::WriteStandardError(text);
    return 27;
  }
  // A blank column each side keeps the text off the frame; a line wider than
  // the layout goes on in further lines.
  constexpr std::size_t kWidest = panels::kScreenCols - 4;
  std::vector<std::string> shown;
  for (int i = 0; i < count; ++i) {
    const std::string line = cp437::WithUtf8Shown(lines[static_cast<std::size_t>(i)]);
    for (std::string& part : WrapAtWords(line, kWidest)) shown.push_back(std::move(part));
  }
  std::size_t width = 1;
  for (const std::string& line : shown) width = std::max(width, line.size());
  terminal::Window box("", static_cast<int>(shown.size()), static_cast<int>(width) + 2);
  for (int i = 0; i < box.rows; ++i) {
    std::string& line = box.lines[static_cast<std::size_t>(i)];
    line = (" " + shown[static_cast<std::size_t>(i)]).substr(0, line.size());
    line.resize(static_cast<std::size_t>(box.cols), ' ');
  }
  box.attr = kPopupAttr;
  box.visible = true;
  const HostHandle id = nextHandle_++;
  windows_.emplace(id, std::move(box));
  stack_.push_back(id);
  if (beep != 0) screen_->Beep();
  int answer = 0;
  try {
    answer = Dismissal(id, buttons);
  } catch (...) {
    Remove(id);  // an end signal: the terminal is given back next
    throw;
  }
  Remove(id);
  // Gone from the screen at once: the program may work a while (a printer
  // tried again) before it draws anything.
  Flush();
  return answer;
}

// Loops until a key settles the answer: 27 for Escape, 13 for Enter, 0 for a click, 'Q' for q in
// either case, or `letter`. Other keys are passed over without a beep.
int TerminalHost::Dismissal(HostHandle box, int letter) {
  for (;;) {
    std::optional<panels::Key> key = NextKey(box);
    if (!key) continue;
    switch (key->kind) {
      case panels::Key::Kind::kEscape:
        return 27;
      case panels::Key::Kind::kEnter:
        return 13;
      case panels::Key::Kind::kClick:
        return 0;
      case panels::Key::Kind::kCharacter:
        if (key->value == 'q' || key->value == 'Q') return 'Q';
        // `letter` is ShowPopup's `buttons` and is expected as a capital: for 'R', 82, the lower
        // case tried is 82 + 32 = 114, 'r'. 0 means no letter is offered.
        if (letter != 0 && (key->value == letter || key->value == letter + ('a' - 'A'))) {
          return letter;
        }
        break;
      default:
        break;
    }
  }
}

void TerminalHost::Remove(HostHandle window) {
  if (windows_.erase(window) == 0) return;
  // The stack must lose the handle along with the map, since Flush looks up each stacked handle
  // with at(), which throws for one that is gone.
  stack_.erase(std::remove(stack_.begin(), stack_.end(), window), stack_.end());
  std::erase_if(keyboards_, [window](const auto& entry) { return entry.second == window; });
}

terminal::Window* TerminalHost::Find(HostHandle window) {
  auto found = windows_.find(window);
  return found == windows_.end() ? nullptr : &found->second;
}

panels::Form* TerminalHost::FormOf(HostHandle window) {
  terminal::Window* w = Find(window);
  return w == nullptr || !w->form ? nullptr : &*w->form;
}

void TerminalHost::Raise(HostHandle window) {
  auto at = std::find(stack_.begin(), stack_.end(), window);
  // Moves one window to the top and keeps the order of the rest: raising 3 in 1, 3, 4 gives 1, 4,
  // 3.
  if (at != stack_.end()) std::rotate(at, at + 1, stack_.end());
}

void TerminalHost::Flush(HostHandle reading) {
  if (!screen_->running()) return;
  std::vector<const terminal::Window*> shown;
  for (HostHandle handle : stack_) {
    const terminal::Window& w = windows_.at(handle);
    if (w.visible) shown.push_back(&w);
  }
  // Over the bottom lines, where the panels keep their help and no field; a
  // notice wider than the layout starts in the line above.
  std::optional<terminal::Window> notice;
  if (!notice_.empty()) {
    const std::vector<std::string> lines =
        WrapAtSentences(notice_, static_cast<std::size_t>(panels::kScreenCols - 4));
    std::size_t width = 0;
    for (const std::string& line : lines) width = std::max(width, line.size());
    const int rows = static_cast<int>(lines.size());
    notice.emplace("", rows, static_cast<int>(width) + 2);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      notice->lines[i] = " " + lines[i];
      notice->lines[i].resize(width + 2, ' ');
    }
    notice->row = panels::kScreenRows - 2 - rows;
    notice->attr = kPopupAttr;
    notice->visible = true;
    shown.push_back(&*notice);
  }
  screen_->Render(shown, TextCursor(reading));
}

std::optional<std::pair<int, int>> TerminalHost::TextCursor(HostHandle window) {
  panels::Form* form = FormOf(window);
  if (form == nullptr) return std::nullopt;
  std::optional<std::pair<int, int>> cursor = form->TextCursor();
  if (!cursor) return std::nullopt;
  terminal::Placement place = Find(window)->Place();
  // The 1 steps over the frame: a window placed at row 5 with its cursor at inside row 2 gives
  // screen row 8.
  return std::make_pair(place.row + 1 + cursor->first, place.col + 1 + cursor->second);
}

// Keys typed while the screen cannot show the window are meant for it, and
// wait for it; a click points at nothing shown, and a key past what a user
// types blind is refused, with a beep.
void TerminalHost::KeepWhileSmall(const terminal::Input& input) {
  constexpr std::size_t kMostKept = 64;
  if (input.kind != terminal::Input::Kind::kKey || typedWhileSmall_.size() >= kMostKept) {
    screen_->Beep();
    return;
  }
  typedWhileSmall_.push_back(input);
}

bool TerminalHost::EscapePressed() {
  while (std::optional<terminal::Input> input = screen_->Poll()) {
    if (input->kind == terminal::Input::Kind::kKey &&
        input->key.kind == panels::Key::Kind::kEscape) {
      return true;
    }
    // Inputs ahead of the Escape are kept in the order they came; those behind it stay with the
    // screen, as the loop stops there.
    typedAhead_.push_back(*input);
  }
  return false;
}

std::optional<panels::Key> TerminalHost::NextKey(HostHandle window) {
  if (!screen_->TooSmall()) {
    typedAhead_.insert(typedAhead_.begin(), typedWhileSmall_.begin(), typedWhileSmall_.end());
    typedWhileSmall_.clear();
  }
  Flush(window);
  terminal::Input input;
  if (typedAhead_.empty()) {
    input = screen_->Next();
  } else {
    input = typedAhead_.front();
    typedAhead_.pop_front();
  }
  notice_.clear();
  if (input.kind == terminal::Input::Kind::kRefused) screen_->Beep();
  if (input.character != 0) {
    notice_ = cp437::CodePointName(input.character) +
              " cannot be typed: the card's character set does not have it";
  }
  if (input.kind == terminal::Input::Kind::kRefused ||
      input.kind == terminal::Input::Kind::kResize) {
    return std::nullopt;
  }
  if (screen_->TooSmall()) {
    KeepWhileSmall(input);
    return std::nullopt;
  }
  if (input.kind == terminal::Input::Kind::kKey) return input.key;
  // Panels take the left button; a pop-up, whose messages say "either mouse
  // button", is dismissed by both.
  if (input.kind == terminal::Input::Kind::kRightClick && FormOf(window) != nullptr) {
    return std::nullopt;
  }
  terminal::Placement place = Find(window)->Place();
  return panels::Key::Click(input.row - place.row - 1, input.col - place.col - 1);
}

}  // namespace host
