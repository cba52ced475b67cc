/*
 * Copies the environment variables the program uses into strings of its own, so a later change to
 * the environment does not reach the result.
 */
#include "host/environment.h"

#include <cstdlib>

#include "host/paper_size.h"

namespace host {

namespace {

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  // An unset name gives null, from which no std::string may be built, so it becomes empty text.
  return value == nullptr ? "" : value;
}

}  // namespace

Environment ReadEnvironment() {
  return {.paperSize = Variable("PAPERSIZE"),
          .paperConf = Variable("PAPERCONF"),
          .systemPaperFile = kSystemPaperFile,
          .localeAll = Variable("LC_ALL"),
          .localePaper = Variable("LC_PAPER"),
          .language = Variable("LANG"),
          .settingsDir = Variable("HRSLAT_DIR"),
          .runtimeDir = Variable("XDG_RUNTIME_DIR"),
          .stateHome = Variable("XDG_STATE_HOME"),
          .home = Variable("HOME"),
          .terminal = Variable("TERM"),
          .path = Variable("PATH")};
}

}  // namespace host
