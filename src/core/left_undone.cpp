#include "core/left_undone.h"

#include "core/message_window.h"

namespace core {

std::vector<std::string> LeftUndone(const host::dos_files::Replaced& replaced) {
  std::vector<std::string> lines;
  if (replaced.unflushed) {
    lines.push_back("its flush to disk failed (" +
                    std::string(host::StandardText(replaced.unflushed->code())) + "):");
    lines.push_back("a power cut may still undo the save.");
  }
  return lines;
}

void TellLeftUndone(Context& context, const std::string& saved, const std::string& name,
                    const host::dos_files::Replaced& replaced) {
  const std::vector<std::string> warnings = LeftUndone(replaced);
  if (warnings.empty()) return;
  host::PopupLines& lines = context.run.messageLines;
  std::size_t count = 0;
  lines[count++] = saved;
  lines[count++] = " " + name;
  for (const std::string& warning : warnings) {
    lines[count] = (count == 2 ? " but " : " ") + warning;
    ++count;
  }
  lines[count++] = "";
  lines[count++] = " Press <ESC> or click to continue.";
  ShowMessage(context, static_cast<int>(count));
}

}  // namespace core
