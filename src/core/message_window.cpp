/*
 * Puts lines into the run state's shared messageLines and shows them in a pop-up. Lines left from
 * a longer earlier message stay stored there, and only the count passed to ShowMessage keeps them
 * off the screen.
 */
#include "core/message_window.h"

namespace core {

int ShowMessage(Context& context, int count, int letter) {
  // The hidden window only gives the pop-up box its owner.
  host::HostHandle owner = context.host.NewWindow("Ha!", 10, 10);
  int answer = context.host.ShowPopup(owner, context.run.messageLines, count, 0, letter);
  context.host.FreeObject(owner);
  return answer;
}

int ShowMessageLines(Context& context, std::initializer_list<std::string> lines, int letter) {
  // The explicit vector selects the other overload; passing `lines` itself would call this one
  // again without end.
  return ShowMessageLines(context, std::vector<std::string>(lines), letter);
}

int ShowMessageLines(Context& context, const std::vector<std::string>& lines, int letter) {
  int count = 0;
  for (const std::string& line : lines) {
    context.run.messageLines[static_cast<std::size_t>(count++)] = line;
  }
  return ShowMessage(context, count, letter);
}

bool AskMessageLines(Context& context, std::initializer_list<std::string> lines) {
  return ShowMessageLines(context, lines) == kAnsweredEnter;
}

}  // namespace core
