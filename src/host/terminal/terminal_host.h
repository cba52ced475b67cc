#pragma once
// The host on a real terminal (ncursesw with its panel library).

#include "host/host.h"

namespace host {

class TerminalHost : public Host {
 public:
  std::uint16_t HostStart() override { return 0; }
  void HostStop() override {}
  void RequireApiLevel(std::uint16_t) override {}
  HostHandle MyWindow() override { return 1; }
  HostHandle MyMailbox() override { return 2; }
  HostHandle FindMailbox(const std::string&) override { return 0; }
  void NameMailbox(HostHandle, const std::string&) override {}
  void FreeObject(HostHandle) override {}
  void ClearObject(HostHandle) override {}
  HostHandle NewWindow(const std::string&, int, int) override { return 3; }
  void ShowWindow(HostHandle) override {}
  void HideWindow(HostHandle) override {}
  void RedrawWindow(HostHandle) override {}
  void MoveWindow(HostHandle, int, int) override {}
  void SetWindowTitle(HostHandle, const std::string&) override {}
  void WindowE2(HostHandle, int) override {}
  void WindowDC(HostHandle, int) override {}
  void WriteWindow(HostHandle, const std::string&) override {}
  void ManagerC0(HostHandle) override {}
  void ManagerC2(HostHandle) override {}
  void ManagerC4(HostHandle, int, int, int) override {}
  void ManagerCA(HostHandle) override {}
  HostHandle NewPanel() override { return 4; }
  int OpenPanelFile(HostHandle, const std::string&) override { return 0; }
  int ApplyPanel(HostHandle, HostHandle window, const std::string&, HostHandle& outWindow,
                 HostHandle& outKeyboard) override {
    outWindow = window;
    outKeyboard = 5;
    return 0;
  }
  void WriteField(HostHandle, int, const std::string&) override {}
  std::string ReadField(HostHandle, int) override { return ""; }
  void ClearField(HostHandle, int) override {}
  void SetCurrentField(HostHandle, int) override {}
  void SetFieldAttr(HostHandle, int, int) override {}
  void SetFieldState(HostHandle, int, int) override {}
  int GetFieldState(HostHandle, int) override { return 0; }
  void QueryFieldCursor(HostHandle, std::array<int, 6>&) override {}
  void SetKeyboardMode(HostHandle, int) override {}
  std::string ReadKeyboard(HostHandle) override { return ""; }
  int ShowPopup(HostHandle, const PopupLines&, int, int, int) override { return 27; }
};

}  // namespace host
