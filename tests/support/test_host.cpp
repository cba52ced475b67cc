/*
 * Plays a scripted user against windows kept in maps, so that a flow can run without a screen and
 * be inspected afterwards. ApplyPanel fills a window's fields from the panel table and hands out
 * the keyboard by which ReadKeyboard later finds that window, so it must come before scripted
 * typing. ReadKeyboard and ShowPopup each take the front reply of their own queue. Calls on an
 * unknown or freed window throw std::logic_error, which stops a flow at its first wrong handle.
 */
#include "support/test_host.h"

#include <algorithm>
#include <optional>
#include <tuple>

#include "host/failure.h"

namespace host {

namespace {

std::string N(int value) { return std::to_string(value); }

// Both ends are included, so 131 to 135 sets five fields, and a number already present is
// overwritten.
void AddRange(PanelFields& fields, int first, int last, FieldSize size) {
  for (int field = first; field <= last; ++field) fields[field] = size;
}

}  // namespace

// Sizes read rows, columns, then row and column of the place. Where the place is left out it is 0,
// 0, and FieldShownAfter then falls back on field numbers.
PanelSizes ContractPanels() {
  PanelFields worksheet;
  AddRange(worksheet, 5, 130, {1, 5});
  AddRange(worksheet, 131, 135, {1, 6});
  worksheet[137] = {1, 22};
  worksheet[138] = {1, 19};
  worksheet[139] = {1, 28};
  worksheet[140] = {1, 28};  // the time now
  worksheet[1] = {1, 23};
  worksheet[2] = {1, 21};
  worksheet[3] = {1, 9};
  worksheet[4] = {14, 9};
  worksheet[136] = {15, 6};
  PanelFields settings;
  settings[1] = {1, 23, 1, 21};
  settings[2] = {1, 21, 2, 21};
  settings[3] = {1, 3, 3, 21};
  // Standing on row 4, field 11 comes between field 3 on row 3 and field 4 on row 7, so number
  // order and screen order differ here.
  settings[11] = {1, 4, 4, 33};
  // The row follows from the number: field 4 stands on row 7, field 7 on row 10.
  for (int field = 4; field <= 7; ++field) settings[field] = {1, 5, field + 3, 21};
  settings[8] = {1, 15, 12, 2};
  settings[9] = {1, 17, 12, 19};
  settings[10] = {1, 19, 12, 38};
  PanelFields filename{{1, {1, 64}}};
  AddRange(filename, 2, 9, {1, 30});  // the card files to pick from
  // Export's dialog: the same, and the extensions it takes.
  PanelFields exportDialog = filename;
  exportDialog[10] = {1, 51};
  PanelFields menu;
  AddRange(menu, 1, 10, {1, 38});  // the choices, whose numbers are their codes
  // Has to follow AddRange, which would otherwise set this field back to 38 columns.
  menu[8] = {1, 12};
  return {
      {"start", {}},          {"menu", menu},
      {"worksht", worksheet}, {"new", {{1, {1, 9}}, {2, {1, 9}}, {3, {1, 9}}}},
      {"Filename", filename}, {"export", exportDialog},
      {"config", settings},   {"ack", {}},
  };
}

// Handles count up from 1, so the own window is 1, the mailbox 2, and 0 stays free to mean none.
TestHost::TestHost(std::uint16_t version, PanelSizes panels)
    : version_(version), panels_(std::move(panels)) {
  ownWindow_ = nextHandle_++;
  windows_[ownWindow_].title = "HourSlate";
  ownMailbox_ = nextHandle_++;
}

// Unlike Live, this also returns a freed window, so a test can still look at what it held.
const TestHost::Window& TestHost::window(HostHandle window) const {
  auto found = windows_.find(window);
  if (found == windows_.end()) throw std::logic_error("TestHost: unknown window " + N(int(window)));
  return found->second;
}

HostHandle TestHost::WindowOfKeyboard(HostHandle keyboard) const {
  auto found = keyboards_.find(keyboard);
  if (found == keyboards_.end())
    throw std::logic_error("TestHost: unknown keyboard " + N(int(keyboard)));
  return found->second;
}

// The map runs in ascending handle order and handles only grow, so the last match is the newest.
// Freed windows count, and a renamed window is found by its present title.
HostHandle TestHost::WindowTitled(const std::string& title) const {
  HostHandle newest = 0;
  for (const auto& [handle, w] : windows_) {
    if (w.title == title) newest = handle;
  }
  return newest;
}

std::string TestHost::FieldText(HostHandle window, int field) const {
  const Window& w = this->window(window);
  auto found = w.fields.find(field);
  return found == w.fields.end() ? "" : found->second.text;
}

bool TestHost::LogHas(const std::string& entry) const { return LogCount(entry) > 0; }

// Entries must match whole: "ShowWindow 1" does not count "ShowWindow 12".
int TestHost::LogCount(const std::string& entry) const {
  return static_cast<int>(std::count(log.begin(), log.end(), entry));
}

TestHost::Window& TestHost::Live(HostHandle window) {
  auto found = windows_.find(window);
  if (found == windows_.end() || found->second.freed) {
    throw std::logic_error("TestHost: no live window " + N(int(window)));
  }
  return found->second;
}

// An undefined field gives nullptr, while a dead window throws. The pointer lasts only until
// ApplyPanel clears the window's fields.
TestHost::Field* TestHost::Find(HostHandle window, int field) {
  Window& w = Live(window);
  auto found = w.fields.find(field);
  return found == w.fields.end() ? nullptr : &found->second;
}

std::uint16_t TestHost::HostStart() {
  Log("HostStart");
  started_ = version_ != 0;
  return version_;
}

void TestHost::HostStop() { Log("HostStop"); }

void TestHost::RequireApiLevel(std::uint16_t) {}

HostHandle TestHost::MyWindow() { return ownWindow_; }

HostHandle TestHost::MyMailbox() { return ownMailbox_; }

HostHandle TestHost::FindMailbox(const std::string& name) {
  Log("FindMailbox", name);
  // Only the latest name given counts: after naming the mailbox A and then B, A is found only if
  // another copy holds it.
  bool mine = !mailboxNames.empty() && mailboxNames.back() == name;
  return (otherMailboxes_.count(name) != 0 || mine) ? 0xBEEF : 0;
}

void TestHost::NameMailbox(HostHandle mailbox, const std::string& name) {
  if (mailbox != ownMailbox_) throw std::logic_error("TestHost: not this program's mailbox");
  Log("NameMailbox", name);
  mailboxNames.push_back(name);
}

void TestHost::FreeObject(HostHandle handle) {
  Log("FreeObject", handle);
  // Freeing the program's own window ends the program with status 0. The call is logged first, so
  // a test can still see it.
  if (handle == ownWindow_) throw ProgramEnd{0, ""};
  // The window is marked rather than erased, which keeps it readable through window() and makes a
  // second free throw.
  Live(handle).freed = true;
}

void TestHost::ClearObject(HostHandle keyboard) {
  WindowOfKeyboard(keyboard);
  Log("ClearObject", keyboard);
}

HostHandle TestHost::NewWindow(const std::string& title, int rows, int cols) {
  HostHandle handle = nextHandle_++;
  Window& w = windows_[handle];
  w.title = title;
  w.rows = rows;
  w.cols = cols;
  Log("NewWindow", title, rows, cols);
  return handle;
}

void TestHost::ShowWindow(HostHandle window) {
  Live(window).visible = true;
  Log("ShowWindow", window);
}

void TestHost::HideWindow(HostHandle window) {
  Live(window).visible = false;
  Log("HideWindow", window);
}

void TestHost::RedrawWindow(HostHandle window) {
  Live(window);
  Log("RedrawWindow", window);
}

void TestHost::MoveWindow(HostHandle window, int row, int col) {
  Window& w = Live(window);
  w.row = row;
  w.col = col;
  Log("MoveWindow", window, row, col);
}

void TestHost::SetWindowTitle(HostHandle window, const std::string& title) {
  Live(window).title = title;
  Log("SetWindowTitle", window, title);
}

void TestHost::WindowE2(HostHandle window, int) { Live(window); }

void TestHost::WindowDC(HostHandle window, int) { Live(window); }

void TestHost::WriteWindow(HostHandle window, const std::string& text) {
  Live(window).written += text;
  Log("WriteWindow", window, text);
}

void TestHost::ManagerC0(HostHandle window) { Live(window); }
void TestHost::ManagerC2(HostHandle window) { Live(window); }
void TestHost::ManagerCA(HostHandle window) { Live(window); }

void TestHost::ManagerC4(HostHandle window, int, int, int) { Live(window); }

HostHandle TestHost::NewPanel() {
  Log("NewPanel");
  return nextHandle_++;
}

int TestHost::OpenPanelFile(HostHandle, const std::string& fileName) {
  Log("OpenPanelFile", fileName);
  return kPanelFileOpened;
}

int TestHost::ApplyPanel(HostHandle, HostHandle window, const std::string& name,
                         HostHandle& outWindow, HostHandle& outKeyboard) {
  auto panel = panels_.find(name);
  // Checked before the window is touched, so an unknown name leaves its old fields in place.
  if (panel == panels_.end()) throw std::logic_error("TestHost: no panel " + name);
  Window& w = Live(window);
  w.panel = name;
  w.visible = true;
  // Applying a panel again drops the earlier texts, states and attributes.
  w.fields.clear();
  for (const auto& [number, size] : panel->second) {
    w.fields[number].text.assign(static_cast<std::size_t>(size.rows * size.cols), ' ');
  }
  // The cursor starts on the lowest field number, whatever the places say, or on 0 for a panel
  // without fields.
  w.currentField = w.fields.empty() ? 0 : w.fields.begin()->first;
  outWindow = window;
  outKeyboard = nextHandle_++;
  keyboards_[outKeyboard] = window;
  Log("ApplyPanel", name, window);
  return 0;
}

// Text beyond the field's size is cut, and shorter text leaves the old tail: "ab" over "12345"
// gives "ab345". An undefined field is logged and otherwise ignored.
void TestHost::WriteField(HostHandle window, int field, const std::string& text) {
  Log("WriteField", window, field, text);
  if (Field* f = Find(window, field)) {
    std::string shown = text.substr(0, f->text.size());
    f->text = shown + f->text.substr(shown.size());
  }
}

std::string TestHost::ReadField(HostHandle window, int field) {
  Log("ReadField", window, field);
  Field* f = Find(window, field);
  return f == nullptr ? "" : f->text;
}

void TestHost::ClearField(HostHandle window, int field) {
  Log("ClearField", window, field);
  if (Field* f = Find(window, field)) f->text.assign(f->text.size(), ' ');
}

void TestHost::SetCurrentField(HostHandle window, int field) {
  Live(window).currentField = field;
  Log("SetCurrentField", window, field);
}

void TestHost::SetFieldAttr(HostHandle window, int field, int attr) {
  Log("SetFieldAttr", window, field, attr);
  if (Field* f = Find(window, field)) f->attr = attr;
}

void TestHost::SetFieldState(HostHandle window, int field, int state) {
  Log("SetFieldState", window, field, state);
  // Only the low byte is kept, so 0x101 is held as 1.
  if (Field* f = Find(window, field)) f->state = state & 0xFF;
}

int TestHost::GetFieldState(HostHandle window, int field) {
  Log("GetFieldState", window, field);
  Field* f = Find(window, field);
  return f == nullptr ? 0 : f->state;
}

void TestHost::QueryFieldCursor(HostHandle window, std::array<int, 6>& info) {
  Log("QueryFieldCursor", window);
  info = {0, 0, Live(window).currentField, 0, 0, 0};
}

// Finds the first field and the nearest later one in a single pass, comparing row, column, then
// number. In "config", 3 leads to 11 and 11 to 4, while 10, the last, wraps round to 1. A field
// not in the panel also gives the first, and a window without fields gives 0.
int TestHost::FieldShownAfter(HostHandle window, int field) {
  Log("FieldShownAfter", window, field);
  const Window& w = Live(window);
  const PanelFields& places = panels_.at(w.panel);
  const auto place = [&](int number) {
    const FieldSize& size = places.at(number);
    return std::tuple(size.row, size.col, number);
  };
  std::optional<int> first;
  std::optional<int> next;
  for (const auto& [number, live] : w.fields) {
    if (!first || place(number) < place(*first)) first = number;
    if (places.contains(field) && place(field) < place(number) &&
        (!next || place(number) < place(*next))) {
      next = number;
    }
  }
  return next.value_or(first.value_or(0));
}

void TestHost::SetKeyboardMode(HostHandle keyboard, int) { WindowOfKeyboard(keyboard); }

std::string TestHost::ReadKeyboard(HostHandle keyboard) {
  HostHandle window = WindowOfKeyboard(keyboard);
  Log("ReadKeyboard", keyboard);
  if (script_.empty()) throw ScriptExhausted();
  ScriptedReply reply = std::move(script_.front());
  script_.pop_front();
  Window& w = Live(window);
  for (const auto& [field, text] : reply.fields) {
    auto found = w.fields.find(field);
    if (found == w.fields.end())
      throw std::logic_error("TestHost: scripted text for undefined field " + N(field));
    std::string& held = found->second.text;
    // Typed text replaces the whole field, padded with blanks or cut to size: "ab" in five columns
    // becomes "ab" and three blanks, with no old tail as in WriteField.
    held = (text + std::string(held.size(), ' ')).substr(0, held.size());
  }
  for (const auto& [field, state] : reply.states) {
    auto found = w.fields.find(field);
    if (found == w.fields.end())
      throw std::logic_error("TestHost: scripted state for undefined field " + N(field));
    found->second.state = state;
  }
  if (reply.cursor) w.currentField = *reply.cursor;
  // Runs once the screen changes are in, and before a scripted end, so both take effect even when
  // the program ends here.
  if (reply.meanwhile) reply.meanwhile();
  if (reply.endStatus) throw ProgramEnd{*reply.endStatus, ""};
  return reply.text;
}

int TestHost::ShowPopup(HostHandle window, const PopupLines& lines, int count, int beep,
                        int buttons) {
  Live(window);
  Log("ShowPopup", count, beep, buttons);
  constexpr std::size_t kMostPopups = 100;
  if (popups.size() == kMostPopups) throw std::logic_error("TestHost: pop-ups without end");
  // The clamp keeps the copy inside the array: a negative count records no lines, one too large
  // records them all.
  popups.emplace_back(lines.begin(), lines.begin() + std::clamp(count, 0, int(lines.size())));
  if (popupAnswers_.empty()) return 27;
  auto [answer, meanwhile] = std::move(popupAnswers_.front());
  // The answer is taken off the queue before its outside event runs, so that event may itself
  // queue further answers.
  popupAnswers_.pop_front();
  if (meanwhile) meanwhile();
  return answer;
}

}  // namespace host
