/*
 * Turns the menu's raw reply into a code and fits a file name to its field.
 */
#include "shell/menu_choice.h"

#include "host/cp437.h"
#include "host/text.h"

namespace shell {

int MenuCode(const std::string& answer) {
  return answer.empty() ? kQuitCode : static_cast<unsigned char>(answer[0]);
}

std::string CurrentFileDisplay(const std::string& currentFile) {
  // The blanks guarantee twelve characters to cut: a five-letter name gets seven in front, a
  // longer one keeps its last twelve.
  std::string padded = std::string(12, ' ') + host::cp437::ShownFileName(currentFile);
  std::string shown = padded.substr(padded.size() - 12);
  return std::string(host::TrimTrailingBlanks(shown));
}

}  // namespace shell
