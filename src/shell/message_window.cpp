#include "shell/message_window.h"

#include "shell/program_wide.h"

namespace shell {

int ShowMessage(host::Host& host, const host::PopupLines& lines, int count) {
  // The hidden window only gives the pop-up box its owner.
  host::HostHandle owner = host.NewWindow("Ha!", 10, 10);
  int answer = host.ShowPopup(owner, lines, count, 0, 0);
  host.FreeObject(owner);
  return answer;
}

int ShowMessageLines(host::Host& host, std::initializer_list<std::string> lines) {
  int count = 0;
  for (const std::string& line : lines) MessageLines[static_cast<std::size_t>(count++)] = line;
  return ShowMessage(host, MessageLines, count);
}

}  // namespace shell
