#pragma once
// An in-memory host for flow tests: windows, fields, states and the cursor
// held in memory, keyboard replies taken from a script, and a log of every
// operation called but those that only tuned DESQview (see host/host.h):
// being called is all they do, so no test expects them.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "host/failure.h"
#include "host/host.h"

namespace host {

// One completed input: the changes the user made on screen, then the record
// ReadKeyboard returns.
struct ScriptedReply {
  std::string text;
  std::vector<std::pair<int, std::string>> fields;
  std::vector<std::pair<int, int>> states;
  std::optional<int> cursor;
  // After the changes, ReadKeyboard ends the program with this status instead
  // of returning (128 + N: ended by signal N).
  std::optional<int> endStatus;
  // What happens outside the program while this reply is typed (another
  // program changing a file), run before it is delivered.
  std::function<void()> meanwhile;

  explicit ScriptedReply(std::string record = "") : text(std::move(record)) {}
  ScriptedReply& Field(int field, std::string fieldText) {
    fields.emplace_back(field, std::move(fieldText));
    return *this;
  }
  ScriptedReply& State(int field, int state) {
    states.emplace_back(field, state);
    return *this;
  }
  ScriptedReply& Cursor(int field) {
    cursor = field;
    return *this;
  }
  ScriptedReply& EndsProgram(int status) {
    endStatus = status;
    return *this;
  }
  ScriptedReply& Meanwhile(std::function<void()> outside) {
    meanwhile = std::move(outside);
    return *this;
  }
};

struct FieldSize {
  int rows;
  int cols;
  // Where the field stands in the window, where its order counts: fields
  // follow one another as they are shown, and by number where places are
  // the same.
  int row = 0;
  int col = 0;
};
using PanelFields = std::map<int, FieldSize>;
using PanelSizes = std::map<std::string, PanelFields>;

// The panels and field sizes the program relies on, as the shipped panel
// library lays them out, with the places of the fields Configure walks.
PanelSizes ContractPanels();

class TestHost : public Host {
 public:
  // ReadKeyboard was called with no reply left in the script.
  struct ScriptExhausted : std::runtime_error {
    ScriptExhausted() : std::runtime_error("TestHost: no scripted reply left") {}
  };

  struct Field {
    std::string text;  // always exactly rows * cols bytes
    int state = kNotSelected;
    int attr = 0;
  };
  struct Window {
    std::string title;
    int rows = 0;
    int cols = 0;
    int row = 0;
    int col = 0;
    bool visible = false;
    bool freed = false;
    std::string panel;
    std::map<int, Field> fields;
    int currentField = 0;
    std::string written;  // everything WriteWindow sent
  };

  explicit TestHost(std::uint16_t version = 0x0201, PanelSizes panels = ContractPanels());

  void Script(ScriptedReply reply) { script_.push_back(std::move(reply)); }
  // Answers for the coming ShowPopup calls, in order; 27 (Escape) when none is left.
  // A flow that shows pop-ups without end fails the test instead of hanging it.
  // `meanwhile` runs as the answer is given: something outside the program
  // while the pop-up stands.
  void ScriptPopup(int answer, std::function<void()> meanwhile = {}) {
    popupAnswers_.push_back({answer, std::move(meanwhile)});
  }
  // EscapePressed says yes at its call number `escapeAtAsk` (from 1), no
  // otherwise; `escapeAsks` counts its calls.
  int escapeAtAsk = 0;
  int escapeAsks = 0;
  // A mailbox name held by another running copy.
  void AddRunningCopy(const std::string& mailboxName) { otherMailboxes_.insert(mailboxName); }

  const Window& window(HostHandle window) const;
  HostHandle WindowOfKeyboard(HostHandle keyboard) const;
  // The newest window ever created with that title (0 when none).
  HostHandle WindowTitled(const std::string& title) const;
  std::string FieldText(HostHandle window, int field) const;
  std::size_t ScriptLeft() const { return script_.size(); }

  // One entry per operation: its name, then its arguments, blank-separated.
  std::vector<std::string> log;
  // Off in benchmarks, where the log would cost more than the operations.
  bool recordLog = true;
  // The lines each ShowPopup showed.
  std::vector<std::vector<std::string>> popups;
  // Names given to this program's mailbox.
  std::vector<std::string> mailboxNames;
  bool LogHas(const std::string& entry) const;
  int LogCount(const std::string& entry) const;

  std::uint16_t HostStart() override;
  void HostStop() override;
  void RequireApiLevel(std::uint16_t level) override;
  HostHandle MyWindow() override;
  HostHandle MyMailbox() override;
  HostHandle FindMailbox(const std::string& name) override;
  void NameMailbox(HostHandle mailbox, const std::string& name) override;
  void FreeObject(HostHandle handle) override;
  void ClearObject(HostHandle keyboard) override;
  HostHandle NewWindow(const std::string& title, int rows, int cols) override;
  void ShowWindow(HostHandle window) override;
  void HideWindow(HostHandle window) override;
  void RedrawWindow(HostHandle window) override;
  void MoveWindow(HostHandle window, int row, int col) override;
  void SetWindowTitle(HostHandle window, const std::string& title) override;
  void WindowE2(HostHandle window, int n) override;
  void WindowDC(HostHandle window, int on) override;
  void WriteWindow(HostHandle window, const std::string& text) override;
  void ManagerC0(HostHandle window) override;
  void ManagerC2(HostHandle window) override;
  void ManagerC4(HostHandle window, int b1, int b2, int b3) override;
  void ManagerCA(HostHandle window) override;
  HostHandle NewPanel() override;
  int OpenPanelFile(HostHandle panel, const std::string& fileName) override;
  int ApplyPanel(HostHandle panel, HostHandle window, const std::string& name,
                 HostHandle& outWindow, HostHandle& outKeyboard) override;
  void WriteField(HostHandle window, int field, const std::string& text) override;
  std::string ReadField(HostHandle window, int field) override;
  void ClearField(HostHandle window, int field) override;
  void SetCurrentField(HostHandle window, int field) override;
  void SetFieldAttr(HostHandle window, int field, int attr) override;
  void SetFieldState(HostHandle window, int field, int state) override;
  int GetFieldState(HostHandle window, int field) override;
  void QueryFieldCursor(HostHandle window, std::array<int, 6>& info) override;
  int FieldShownAfter(HostHandle window, int field) override;
  void SetKeyboardMode(HostHandle keyboard, int mode) override;
  std::string ReadKeyboard(HostHandle keyboard) override;
  bool EscapePressed() override { return ++escapeAsks == escapeAtAsk; }
  int ShowPopup(HostHandle window, const PopupLines& lines, int count, int beep,
                int buttons) override;

 private:
  Window& Live(HostHandle window);
  Field* Find(HostHandle window, int field);
  template <typename... Parts>
  void Log(const char* operation, const Parts&... parts) {
    if (!recordLog) return;
    std::string entry = operation;
    ((entry += ' ', Append(entry, parts)), ...);
    log.push_back(std::move(entry));
  }
  static void Append(std::string& entry, const std::string& text) { entry += text; }
  template <typename Number>
  static void Append(std::string& entry, Number number) {
    entry += std::to_string(number);
  }

  std::uint16_t version_;
  PanelSizes panels_;
  std::map<HostHandle, Window> windows_;
  std::map<HostHandle, HostHandle> keyboards_;  // keyboard -> its window
  std::deque<ScriptedReply> script_;
  std::deque<std::pair<int, std::function<void()>>> popupAnswers_;
  std::set<std::string> otherMailboxes_;
  HostHandle nextHandle_ = 1;
  HostHandle ownWindow_ = 0;
  HostHandle ownMailbox_ = 0;
  bool started_ = false;
};

}  // namespace host
