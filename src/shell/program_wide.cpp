/*
 * Defines the shared state and its reset; a variable added here needs a line in ResetProgramWide
 * too.
 */
#include "shell/program_wide.h"

namespace shell {

std::string ConfigDir;
host::PopupLines MessageLines;
std::string ErrorContext;
std::string RecoveryNote;
int ErrorLocation = 0;

void ResetProgramWide() {
  ConfigDir.clear();
  MessageLines = {};
  ErrorContext.clear();
  RecoveryNote.clear();
  ErrorLocation = 0;
}

}  // namespace shell
