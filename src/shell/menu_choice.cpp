#include "shell/menu_choice.h"

namespace shell {

int MenuCode(const std::string& answer) {
  return answer.empty() ? kQuitCode : static_cast<unsigned char>(answer[0]);
}

std::string CurrentFileDisplay(const std::string& currentFile) {
  std::string padded = std::string(12, ' ') + currentFile;
  std::string shown = padded.substr(padded.size() - 12);
  std::size_t last = shown.find_last_not_of(' ');
  return last == std::string::npos ? "" : shown.substr(0, last + 1);
}

}  // namespace shell
