#pragma once
// The host on a terminal: the window stack, pop-ups and the panels of
// hrslat.pdt drawn on a Screen (curses on a real terminal), mailboxes shared
// by the running copies of one user.

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/environment.h"
#include "host/host.h"
#include "host/panels/key.h"
#include "host/panels/panel_library.h"
#include "host/terminal/mailbox.h"
#include "host/terminal/screen.h"
#include "host/terminal/window.h"

namespace host {

class TerminalHost : public Host {
 public:
  // The mailbox names live where `environment` says.
  TerminalHost(std::unique_ptr<terminal::Screen> screen, const Environment& environment);
  TerminalHost(const TerminalHost&) = delete;
  TerminalHost& operator=(const TerminalHost&) = delete;
  ~TerminalHost() override;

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
  bool EscapePressed() override;
  int ShowPopup(HostHandle window, const PopupLines& lines, int count, int beep,
                int buttons) override;

 private:
  terminal::Window* Find(HostHandle window);
  panels::Form* FormOf(HostHandle window);
  void Raise(HostHandle window);
  // The window and its keyboards are gone.
  void Remove(HostHandle window);
  // Waits for the key or click that dismisses a pop-up; ShowPopup's answer.
  int Dismissal(HostHandle box, int letter);
  bool StartScreen();
  // One frame, with the text cursor of `reading`'s current field.
  void Flush(HostHandle reading = 0);
  std::optional<std::pair<int, int>> TextCursor(HostHandle window);
  // The next key or click for `window`, clicks made relative to its inside;
  // nothing for a click outside it.
  std::optional<panels::Key> NextKey(HostHandle window);
  void KeepWhileSmall(const terminal::Input& input);

  std::unique_ptr<terminal::Screen> screen_;
  // Inputs EscapePressed took that were not Escape, for the next read.
  std::deque<terminal::Input> typedAhead_;
  // Keys typed while the terminal was too small, for when it is not.
  std::deque<terminal::Input> typedWhileSmall_;
  bool stopped_ = false;
  // Why the screen could not start, told on standard error when the host
  // stops: after the console lines the program prints for no host.
  std::string startProblem_;
  std::uint16_t version_ = 0;
  std::map<HostHandle, terminal::Window> windows_;
  std::vector<HostHandle> stack_;               // bottom first
  std::map<HostHandle, HostHandle> keyboards_;  // keyboard -> its window
  std::map<HostHandle, std::shared_ptr<const panels::PanelLibrary>> libraries_;  // panel objects
  terminal::Mailbox mailbox_;
  HostHandle ownWindow_ = 0;
  HostHandle ownMailbox_ = 0;
  HostHandle nextHandle_ = 1;
  // Why the last key was refused, shown at the foot of the screen until the
  // next key: the key is refused with a beep, and the beep alone does not
  // say what to type instead.
  std::string notice_;
};

}  // namespace host
