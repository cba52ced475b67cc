#include "shell/program_wide.h"

namespace shell {

std::string ConfigDir;
host::PopupLines MessageLines;
std::string ErrorContext;
std::string RecoveryNote;

void ResetProgramWide() {
  ConfigDir.clear();
  MessageLines = {};
  ErrorContext.clear();
  RecoveryNote.clear();
}

}  // namespace shell
